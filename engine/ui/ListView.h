#pragma once
// ListView: a vertical scroll view that stacks its items from the top down,
// with a margin between neighbours (none above the first or below the last).
//
// Layout: item i's bounding box sits with its top at the inner container's
// height minus the heights and margins of the items above it; horizontally
// at the left edge (or centred, or at the right edge, by gravity). The inner
// container is as wide as the view and as tall as the items with their
// margins, but never shorter than the view, so a short list stays at the
// top. Adding, inserting or removing items, changing the margin or the view
// size lays the list out again, keeping the distance scrolled from the top
// (clamped to the new edges); a new list starts at its top. An item whose
// own size changed later is placed again by refreshView().
//
// The layout is done once it is due, not at each change, so filling a list
// of n rows costs one layout of n rows: it is done before the list is next
// read (its items, an index, the inner container's size or offset), drawn
// or dragged, and by refreshView(). Whoever reads an item's own position
// right after a change reads the list first (getItems(), getItem()).
//
// Drawing skips the items that lie wholly outside the view while the view
// clips, so a list of many rows draws (and rasterises) only those shown.
//
// The list retains its items; removing one (removeItem or from outside)
// drops it from the list at the next layout. Scrolling, inertia and
// clipping are ScrollView's; no scroll bar is drawn.
// Created autoreleased; owned by the tree once added.
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, CENTER_HORIZONTAL, RIGHT };

    static ListView* create();
    bool init() override;

    // Null items are ignored. An item already in the list moves to the new place.
    void pushBackCustomItem(Node* item);
    // An index past the end appends.
    void insertCustomItem(Node* item, size_t index);
    // Out-of-range indices do nothing.
    void removeItem(size_t index);
    void removeAllItems();
    // Null for an index out of range.
    [[nodiscard]] Node* getItem(size_t index) const;
    [[nodiscard]] std::vector<Node*> getItems() const;
    [[nodiscard]] size_t getItemCount() const {
        layOutIfDue();
        return items_.size();
    }
    // -1 when the node is not an item of this list.
    [[nodiscard]] long getIndex(const Node* item) const;

    void setItemsMargin(float margin);
    [[nodiscard]] float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);

    // Lays the list out again now.
    void refreshView() { doLayout(); }
    void doLayout();

    void setContentSize(const Size& size) override;

protected:
    ListView() = default;
    void layOutIfDue() const override;

private:
    void dropForeignItems();
    void layoutIsDue() { layoutDue_ = true; }

    std::vector<RefPtr<Node>> items_;
    std::unordered_set<const Node*> members_;  // the nodes in items_, for a quick "already listed?"
    bool layoutDue_ = false;
    float margin_ = 0;
    Gravity gravity_ = Gravity::LEFT;
    bool laidOut_ = false;
};

}  // namespace engine
