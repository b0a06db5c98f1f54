/*
 * Keeps an ordered vector of retained nodes in step with the children of the scroll view's inner
 * container, and stacks them by bounding box. Each change to the items, margin, gravity or size
 * ends in doLayout, which drops items that have left the container, sizes it, places the rest and
 * restores the scroll position.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Autoreleased.h"

namespace engine {

ListView* ListView::create() {
    return autoreleasedIfInit(new ListView());
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Node* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Node* item, size_t index) {
    if (!item) return;
    // Holds the item while it is out of its old parent or out of items_, when nothing else may be
    // retaining it.
    RefPtr<Node> keep(item);
    long existing = getIndex(item);
    if (existing >= 0) {
        items_.erase(items_.begin() + existing);
    } else {
        if (item->getParent()) item->removeFromParentAndCleanup(false);
        getInnerContainer()->addChild(item);
    }
    // Clamped after the erase, so for a move the index counts places without the item: in A, B, C,
    // moving A to 1 gives B, A, C.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + long(index), keep);
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + long(index));
    // An item that was already moved to another parent stays there.
    if (item->getParent() == getInnerContainer()) item->removeFromParent();
    doLayout();
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems() {
    // Empties items_ before the nodes are detached, so the list no longer names them while
    // removeFromParent runs.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) {
        if (item->getParent() == getInnerContainer()) item->removeFromParent();
    }
    doLayout();
}

Node* ListView::getItem(size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::vector<Node*> ListView::getItems() const {
    std::vector<Node*> items;
    for (const auto& item : items_) items.push_back(item.get());
    return items;
}

long ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == item) return long(i);
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    doLayout();
}

void ListView::dropForeignItems() {
    std::erase_if(items_, [this](const RefPtr<Node>& item) { return item->getParent() != getInnerContainer(); });
}

void ListView::doLayout() {
    if (!getInnerContainer()) return;  // before init
    dropForeignItems();
    const Size& view = getContentSize();
    // How far the list is scrolled down from its top, to keep it after the change.
    float fromTop = 0;
    // Must be read before the container is resized. With a view of 100 and a container of 300, the
    // top is at offset -200, so an offset of -150 is 50 down.
    if (laidOut_) fromTop = getContentOffset().y - (view.height - getInnerContainerSize().height);

    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        total += items_[i]->getBoundingBox().size.height;
        if (i > 0) total += margin_;
    }
    float innerHeight = std::max(view.height, total);
    setInnerContainerSize({view.width, innerHeight});

    // Walks down from the container's top edge. For a height of 100, items of 30 and 20 and a
    // margin of 10, the boxes' lower edges land at 70 and 40.
    float top = innerHeight;
    for (auto& item : items_) {
        Rect box = item->getBoundingBox();
        float left = 0;
        if (gravity_ == Gravity::CENTER_HORIZONTAL) left = (view.width - box.size.width) / 2;
        if (gravity_ == Gravity::RIGHT) left = view.width - box.size.width;
        // Move the item so that its box lands there, whatever its anchor.
        item->setPosition(item->getPosition() + Vec2(left - box.origin.x, top - box.size.height - box.origin.y));
        top -= box.size.height + margin_;
    }

    // Never above 0, because innerHeight is at least the view's height; this keeps the clamp's
    // bounds in order. If the container of 300 grows to 340, the top moves to -240 and 50 down
    // becomes -190.
    float atTop = view.height - innerHeight;
    float y = std::clamp(atTop + fromTop, atTop, 0.0f);
    setOffsetDirect({0, y});
    laidOut_ = true;
}

}  // namespace engine
