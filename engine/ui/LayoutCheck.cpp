/*
 * Turns a scene into a list of the nodes that draw something, sorted as they reach the screen, and
 * runs geometric tests over it. checkLayout builds the list, after which a node's index stands for
 * its depth: a higher index is drawn later, on top. From the list it derives the labels that still
 * show, and tests those against each other, their panel and the design area. Nine-slices and
 * dialogs are then tested on the full list. The helpers before it answer questions about one box,
 * one node or its chain of parents, and keep no state.
 */
#include "engine/ui/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

// One node as it is drawn.
struct Drawn {
    Node* node;
    Rect box;  // world box of its content
    float globalZ;
    uint8_t opacity;
};

// The result is an upright box, so for a turned node it is larger than the shape: a 10 by 10
// square turned by 45 degrees gets a box about 14.1 wide.
Rect worldBox(const Node* node, const Rect& local) {
    return node->getNodeToWorldTransform().applyToRect(local);
}

Rect contentBox(const Node* node) {
    return worldBox(node, Rect(Vec2::ZERO, node->getContentSize()));
}

// One side of zero or less is enough, however long the other is.
bool isEmpty(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}

// Along x, 0..10 and 6..20 give x0 = 6 and x1 = 10, so a width of 4. Boxes that merely touch, or
// lie apart, give Rect() instead of a zero or negative size.
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    if (x1 <= x0 || y1 <= y0) return Rect();
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Both sides of the shared box must exceed the tolerance: a strip 30 wide and 1.5 high does not
// count, nor does one exactly 2 high.
bool overlaps(const Rect& a, const Rect& b) {
    const Rect both = intersection(a, b);
    return both.size.width > kLayoutTolerance && both.size.height > kLayoutTolerance;
}

// Each edge may stick out by the tolerance, limit included: against an outer left edge of 0, an
// inner one at -2 passes and one at -2.5 fails.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kLayoutTolerance &&
           inner.getMaxX() <= outer.getMaxX() + kLayoutTolerance &&
           inner.getMinY() >= outer.getMinY() - kLayoutTolerance &&
           inner.getMaxY() <= outer.getMaxY() + kLayoutTolerance;
}

// A node is not its own ancestor, as the walk starts at its parent. A null node gives false.
bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* n = node ? node->getParent() : nullptr; n; n = n->getParent()) {
        if (n == ancestor) return true;
    }
    return false;
}

bool hasText(const Label* label) {
    return label->getString().find_first_not_of(" \t\n") != std::string::npos &&
           !isEmpty(label->getTextBox());
}

// A node whose own drawing puts pixels on the screen.
bool drawsSomething(const Node* node) {
    // The first class that matches decides: a label without text, or a sprite without a texture,
    // returns false here and is not tried against the classes below.
    if (const auto* label = dynamic_cast<const Label*>(node)) return hasText(label);
    if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->getTexture() != nullptr;
    return dynamic_cast<const Scale9Sprite*>(node) || dynamic_cast<const LayerColor*>(node) ||
           dynamic_cast<const DrawNode*>(node);
}

// A picture that hides what was drawn before under it.
bool isOpaquePicture(const Drawn& d) {
    // Opacity runs to 255; the cut-off sits a little lower, so a picture just short of solid still
    // hides what is under it.
    if (d.opacity < 250) return false;
    return dynamic_cast<const Sprite*>(d.node) || dynamic_cast<const Scale9Sprite*>(d.node) ||
           dynamic_cast<const LayerColor*>(d.node);
}

const Widget* clippingAncestor(const Node* node) {
    for (const Node* n = node->getParent(); n; n = n->getParent()) {
        if (const auto* widget = dynamic_cast<const Widget*>(n); widget && widget->isClippingChildren())
            return widget;
    }
    return nullptr;
}

// The nearest of the node and its ancestors the test holds for; null when
// none does or there is no test.
const Node* nearestWhere(const Node* node, const std::function<bool(const Node*)>& test) {
    // Calling an empty std::function throws, so a missing test has to be caught before the loop.
    if (!test) return nullptr;
    for (const Node* n = node; n; n = n->getParent()) {
        if (test(n)) return n;
    }
    return nullptr;
}

// The search starts at the node itself, so a dialog counts as its own modal ancestor. Without an
// isModal test the answer is null for all nodes, and labels then compare as being in the same
// dialog.
const Node* modalAncestor(const Node* node, const LayoutCheckOptions& options) {
    return nearestWhere(node, options.isModal);
}

const Node* moverCarrying(const Node* node, const LayoutCheckOptions& options) {
    return nearestWhere(node, options.isMover);
}

// The picture a label stands on: its nearest ancestor that is a button, a
// clipping widget, a sprite, a nine-slice or a colour layer smaller than the
// design area. Null when it stands on the screen itself.
const Node* panelOf(const Label* label, const Rect& design) {
    for (const Node* n = label->getParent(); n && !dynamic_cast<const Scene*>(n); n = n->getParent()) {
        // Plain holders often have no size; no text could lie inside one, so the search goes on to
        // their parent.
        if (isEmpty(contentBox(n))) continue;
        if (dynamic_cast<const Button*>(n)) return n;
        if (const auto* widget = dynamic_cast<const Widget*>(n); widget && widget->isClippingChildren())
            return n;
        const auto* sprite = dynamic_cast<const Sprite*>(n);
        if ((sprite && sprite->getTexture()) || dynamic_cast<const Scale9Sprite*>(n)) return n;
        // A layer that contains the whole design area is a backdrop, not a panel, and is passed
        // over.
        if (dynamic_cast<const LayerColor*>(n) && !inside(design, contentBox(n))) return n;
    }
    return nullptr;
}

std::string className(const Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, which the caller must release with free, hence
    // the custom deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // Keeps what follows the last "::", so "engine::Label" becomes "Label".
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

// The smallest size the nine-slice's corners keep, in its own points.
Size fixedEdges(const Scale9Sprite* nine) {
    const Size original = nine->getOriginalSize();
    const Rect& insets = nine->getCapInsets();
    // Without insets the picture is taken as cut in even thirds, of which the two outer ones are
    // fixed: 90 wide gives 60.
    if (isEmpty(insets)) return {original.width * 2 / 3, original.height * 2 / 3};
    // Each upper edge is clamped to no less than its lower one, so the fixed parts cannot add up
    // to more than the original. A width of 30 with insets from 10 to 20 gives 10 + (30 - 20) =
    // 20.
    const float x0 = std::clamp(insets.getMinX(), 0.0f, original.width);
    const float x1 = std::clamp(insets.getMaxX(), x0, original.width);
    const float y0 = std::clamp(insets.getMinY(), 0.0f, original.height);
    const float y1 = std::clamp(insets.getMaxY(), y0, original.height);
    return {x0 + (original.width - x1), y0 + (original.height - y1)};
}

}  // namespace

const char* describe(LayoutProblem::Kind kind) {
    switch (kind) {
        case LayoutProblem::Kind::LabelsOverlap:
            return "overlapping labels";
        case LayoutProblem::Kind::OutsidePanel:
            return "label outside its panel";
        case LayoutProblem::Kind::CaptionOutsideButton:
            return "caption outside its button";
        case LayoutProblem::Kind::OutsideDesign:
            return "label outside the design area";
        case LayoutProblem::Kind::StretchedBelowEdges:
            return "stretched below its edges";
        case LayoutProblem::Kind::AboveModal:
            return "drawn above a modal dialog";
    }
    // The switch has no default, so a compiler can warn about a kind without a text; this line
    // serves values outside the enum.
    return "?";
}

std::string nodePath(const Node* node) {
    std::string path;
    for (const Node* n = node; n; n = n->getParent()) {
        std::string step = n->getName();
        // A named step carries no index, so siblings that share a name also share a path.
        if (step.empty()) {
            step = className(n);
            if (const Node* parent = n->getParent()) {
                const auto& siblings = parent->getChildren();
                step += "[" +
                        std::to_string(std::find(siblings.begin(), siblings.end(), n) - siblings.begin()) +
                        "]";
            }
        }
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

std::vector<LayoutProblem> checkLayout(Scene* scene, const LayoutCheckOptions& options) {
    std::vector<LayoutProblem> problems;
    if (!scene) return problems;
    Size area = options.designArea;
    if (area.width <= 0 || area.height <= 0) area = Director::getInstance()->getVisibleSize();
    const Rect design(Vec2::ZERO, area);

    std::vector<Drawn> drawn;
    scene->walkInDrawingOrder(
        [&](Node* node, const DrawState& state) {
            if (state.opacity == 0 || !drawsSomething(node)) return;
            drawn.push_back({node, contentBox(node), state.globalZOrder, state.opacity});
        },
        DrawState{});
    // The sort must be stable: nodes with equal globalZ keep the order of the walk. Values 0, 1, 0
    // come out as first, third, second. All index comparisons below rely on this order.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const Drawn& a, const Drawn& b) { return a.globalZ < b.globalZ; });

    auto report = [&](LayoutProblem::Kind kind, const Node* node, const Rect& box, const Node* other,
                      const Rect& otherBox) {
        problems.push_back({kind, nodePath(node), box, other ? nodePath(other) : "", otherBox});
    };

    // Whether a later opaque picture hides the box of drawn node i whole.
    auto covered = [&](size_t i, const Rect& box) {
        // Starts after i because a node can be hidden just by what is drawn later. One picture
        // must hide the box alone; two halves side by side do not count. An ancestor drawn after
        // its own child is not taken as a cover.
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (isOpaquePicture(drawn[j]) && !isAncestor(drawn[j].node, drawn[i].node) &&
                inside(box, drawn[j].box)) {
                return true;
            }
        }
        return false;
    };

    // Labels as shown: text boxes cut by a clipping widget, leaving out those
    // a later opaque picture covers whole.
    struct Shown {
        const Label* label;
        Rect box;
        size_t order;
    };
    std::vector<Shown> labels;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const auto* label = dynamic_cast<const Label*>(drawn[i].node);
        if (!label) continue;
        Rect box = worldBox(label, label->getTextBox());
        // Text scrolled wholly out of the widget leaves an empty box and is dropped on the next
        // line.
        if (const Widget* clip = clippingAncestor(label)) box = intersection(box, contentBox(clip));
        if (isEmpty(box)) continue;
        if (!covered(i, box)) labels.push_back({label, box, i});
    }

    for (size_t a = 0; a < labels.size(); ++a) {
        const Shown& shown = labels[a];
        // With b below a each pair is tested once, and the label reported first is the one drawn
        // later.
        for (size_t b = 0; b < a; ++b) {
            // Under a dialog's veil another label is dimmed behind it, not over it.
            if (modalAncestor(shown.label, options) != modalAncestor(labels[b].label, options)) continue;
            const Node* mover = moverCarrying(shown.label, options);
            const Node* otherMover = moverCarrying(labels[b].label, options);
            // Both labels need a mover: one carried by a walker over a label that stands still is
            // reported.
            if (mover && otherMover && mover != otherMover) continue;
            if (overlaps(shown.box, labels[b].box)) {
                report(LayoutProblem::Kind::LabelsOverlap, shown.label, shown.box, labels[b].label,
                       labels[b].box);
            }
        }
        if (const Node* panel = panelOf(shown.label, design)) {
            const Rect panelBox = contentBox(panel);
            if (!inside(shown.box, panelBox)) {
                const bool caption = dynamic_cast<const Button*>(panel) != nullptr;
                report(
                    caption ? LayoutProblem::Kind::CaptionOutsideButton : LayoutProblem::Kind::OutsidePanel,
                    shown.label, shown.box, panel, panelBox);
            }
        }
        // Independent of the panel test, so one label can be reported for both.
        if (!inside(shown.box, design))
            report(LayoutProblem::Kind::OutsideDesign, shown.label, shown.box, nullptr, design);
    }

    for (size_t i = 0; i < drawn.size(); ++i) {
        const Drawn& d = drawn[i];
        const auto* nine = dynamic_cast<const Scale9Sprite*>(d.node);
        if (!nine || covered(i, d.box)) continue;
        // The edges are in the nine-slice's own points, so they are compared with its content
        // size, not its world box, and scaling the node makes no difference.
        const Size edges = fixedEdges(nine);
        const Size size = nine->getContentSize();
        // With edges 40 wide, a width of 38 passes and 37 is reported.
        if (size.width + kLayoutTolerance < edges.width || size.height + kLayoutTolerance < edges.height) {
            report(LayoutProblem::Kind::StretchedBelowEdges, nine, d.box, nullptr,
                   worldBox(nine, Rect(0, 0, std::max(size.width, edges.width),
                                       std::max(size.height, edges.height))));
        }
    }

    if (options.isModal) {
        for (size_t m = 0; m < drawn.size(); ++m) {
            const Node* dialog = drawn[m].node;
            if (!options.isModal(dialog)) continue;
            // Where the dialog ends in the drawing order: its last drawn node.
            size_t last = m;
            // Sorting by globalZ can put other nodes between a dialog and its children. With the
            // dialog at 5 and children at 6 and 9, last becomes 9 and the test below starts at 10.
            for (size_t k = m + 1; k < drawn.size(); ++k) {
                if (isAncestor(dialog, drawn[k].node)) last = k;
            }
            for (size_t k = last + 1; k < drawn.size(); ++k) {
                const Node* node = drawn[k].node;
                if (isAncestor(dialog, node) || isAncestor(node, dialog)) continue;
                // A dialog opened over this one is meant to be above it.
                const Node* over = modalAncestor(node, options);
                if (over && over != dialog) continue;
                // Measured against the dialog node's own box, not the boxes of its children.
                if (overlaps(drawn[k].box, drawn[m].box)) {
                    report(LayoutProblem::Kind::AboveModal, node, drawn[k].box, dialog, drawn[m].box);
                }
            }
        }
    }
    return problems;
}

}  // namespace engine
