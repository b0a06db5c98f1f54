#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Autoreleased.h"

namespace engine {

namespace {

// The inner container of a list: it draws only the children whose boxes
// reach into the band of its own height that the view shows, when the view
// clips (what lies outside would be clipped away anyway). Otherwise it draws
// as any node does.
class ItemStack : public Node {
public:
    static ItemStack* create() { return autoreleasedIfInit(new ItemStack()); }

    void visit(Renderer& renderer, const DrawState& parentState) override {
        const auto* view = dynamic_cast<const ScrollView*>(getParent());
        if (!isVisible() || !view || !view->isClippingEnabled()) {
            Node::visit(renderer, parentState);
            return;
        }
        // The band of this node's height inside the view (no scale: the
        // view moves its container, it does not scale it).
        const float low = -getBoundingBox().origin.y;
        const float high = low + view->getContentSize().height;
        const DrawState own = makeDrawState(parentState);
        DrawState down = own;
        if (!isCascadeOpacityEnabled()) down.opacity = 255;
        if (!isCascadeColorEnabled()) down.color = Color3B::WHITE;
        inDrawingOrder(
            [&](Node* child) {
                const Rect box = child->getBoundingBox();
                // A child's own content may reach past its box (a label
                // hung below its holder): one box height of slack either
                // way, and a child with no height of its own is drawn.
                const float slack = box.size.height;
                const bool sized = slack > 0;
                if (sized && (box.getMaxY() < low - slack || box.getMinY() > high + slack)) return;
                child->visit(renderer, down);
            },
            [&] { draw(renderer, own); });
    }

private:
    ItemStack() = default;
};

}  // namespace

ListView* ListView::create() {
    return autoreleasedIfInit(new ListView());
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    if (Node* stack = ItemStack::create()) setContainer(stack);
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Node* item) {
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Node* item, size_t index) {
    if (!item) return;
    RefPtr<Node> keep(item);
    if (members_.count(item)) {
        // Listed already (perhaps taken out from outside and not yet dropped):
        // it moves to the new place.
        const auto at = std::find(items_.begin(), items_.end(), item);
        if (at != items_.end()) items_.erase(at);
    }
    if (item->getParent() != getInnerContainer()) {
        if (item->getParent()) item->removeFromParentAndCleanup(false);
        getInnerContainer()->addChild(item);
    }
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + long(index), keep);
    members_.insert(item);
    layoutIsDue();
}

void ListView::removeItem(size_t index) {
    layOutIfDue();
    if (index >= items_.size()) return;
    RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + long(index));
    members_.erase(item.get());
    if (item->getParent() == getInnerContainer()) item->removeFromParent();
    layoutIsDue();
}

void ListView::removeAllItems() {
    auto items = std::move(items_);
    items_.clear();
    members_.clear();
    for (auto& item : items) {
        if (item->getParent() == getInnerContainer()) item->removeFromParent();
    }
    layoutIsDue();
}

Node* ListView::getItem(size_t index) const {
    layOutIfDue();
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::vector<Node*> ListView::getItems() const {
    layOutIfDue();
    std::vector<Node*> items;
    items.reserve(items_.size());
    for (const auto& item : items_) items.push_back(item.get());
    return items;
}

long ListView::getIndex(const Node* item) const {
    layOutIfDue();
    if (!item || !members_.count(item)) return -1;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == item) return long(i);
    }
    return -1;
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    layoutIsDue();
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    layoutIsDue();
}

void ListView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutIsDue();
}

void ListView::layOutIfDue() const {
    // Reading a list is const, yet what it reads must be laid out: the
    // layout is part of keeping the list's own state up to date.
    if (layoutDue_) const_cast<ListView*>(this)->doLayout();
}

void ListView::dropForeignItems() {
    std::erase_if(items_, [this](const RefPtr<Node>& item) {
        if (item->getParent() == getInnerContainer()) return false;
        members_.erase(item.get());
        return true;
    });
}

void ListView::doLayout() {
    if (!getInnerContainer()) return;  // before init
    layoutDue_ = false;
    dropForeignItems();
    const Size& view = getContentSize();
    // How far the list is scrolled down from its top, to keep it after the change.
    float fromTop = 0;
    if (laidOut_) fromTop = getContentOffset().y - (view.height - getInnerContainerSize().height);

    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        total += items_[i]->getBoundingBox().size.height;
        if (i > 0) total += margin_;
    }
    float innerHeight = std::max(view.height, total);
    setInnerContainerSize({view.width, innerHeight});

    float top = innerHeight;
    for (auto& item : items_) {
        Rect box = item->getBoundingBox();
        float left = 0;
        if (gravity_ == Gravity::CENTER_HORIZONTAL) left = (view.width - box.size.width) / 2;
        if (gravity_ == Gravity::RIGHT) left = view.width - box.size.width;
        // Move the item so that its box lands there, whatever its anchor.
        item->setPosition(item->getPosition() +
                          Vec2(left - box.origin.x, top - box.size.height - box.origin.y));
        top -= box.size.height + margin_;
    }

    float atTop = view.height - innerHeight;
    float y = std::clamp(atTop + fromTop, atTop, 0.0f);
    setOffsetDirect({0, y});
    laidOut_ = true;
}

}  // namespace engine
