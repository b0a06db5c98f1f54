#pragma once
// LayoutCheck: looks at a running scene as it would be drawn now and finds
// what a player would see as broken layout:
//
// - LabelsOverlap: two labels whose shown text boxes overlap (unless two
//   different movers carry them, see LayoutCheckOptions::isMover);
// - OutsidePanel: a label's text leaving the picture it stands on (the
//   nearest ancestor that draws a sprite, nine-slice or smaller-than-screen
//   colour layer);
// - CaptionOutsideButton: the same, where that picture is a button's;
// - OutsideDesign: a label's text leaving the design area;
// - StretchedBelowEdges: a nine-slice sprite drawn smaller than its fixed
//   edges (its corners then squeeze and its picture turns into blobs);
// - AboveModal: a node that draws something, outside a modal dialog, drawn
//   over the dialog (the isModal test says which nodes are dialogs).
//
// Only what shows counts: hidden nodes and their subtrees, nodes drawn fully
// transparent, labels and nine-slices a later opaque picture covers whole
// (a menu over the stage) and text clipped away by a clipping widget are
// passed over, and a clipping widget is the panel of the labels in it. Boxes are in design
// points (origin bottom left), bounding boxes of the transformed rectangles;
// less than kTolerance points of overlap or overhang is rounding, not a
// fault. A plain function of the tree; it changes nothing. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Scene;

struct LayoutProblem {
    enum class Kind {
        LabelsOverlap,
        OutsidePanel,
        CaptionOutsideButton,
        OutsideDesign,
        StretchedBelowEdges,
        AboveModal
    };
    Kind kind;
    std::string path;       // the node at fault, from the scene down (see nodePath)
    Rect box;               // that node's box
    std::string otherPath;  // the other label, the panel, the dialog; "" for the design area
    Rect other;             // its box: the panel's, the design area, the smallest size the edges allow
};

struct LayoutCheckOptions {
    // True for a node that is a modal dialog; none when empty.
    std::function<bool(const Node*)> isModal;
    // True for a node that moves about on its own (a character walking the
    // stage): labels carried by two different ones meet and part as they
    // walk, which is play, not layout, so their overlap is not reported.
    // Their labels are still checked against the screen and what they stand
    // on. None when empty.
    std::function<bool(const Node*)> isMover;
    // The design area labels must stay in; the Director's visible size when zero.
    Size designArea;
};

inline constexpr float kLayoutTolerance = 2;

[[nodiscard]] std::vector<LayoutProblem> checkLayout(Scene* scene, const LayoutCheckOptions& options = {});

// "overlapping labels", "outside its panel", ... as printed.
[[nodiscard]] const char* describe(LayoutProblem::Kind kind);
// The node's place in its scene: each step the node's name, or its class and
// its index among its parent's children ("TitleScene/LayerColor[0]/Label[3]").
[[nodiscard]] std::string nodePath(const Node* node);

}  // namespace engine
