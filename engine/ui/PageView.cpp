/*
 * Keeps the pages in a vector and shows one by moving the inner container left by the page index
 * times the view width. Changes to the pages or the view size end in layoutPages, which places the
 * pages, brings current_ back into range and jumps there. A released drag goes through
 * scrollToPage, which starts the move and then has changePage store the index and run the
 * callback.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Autoreleased.h"

namespace engine {

PageView* PageView::create() {
    return autoreleasedIfInit(new PageView());
}

bool PageView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::HORIZONTAL);
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::addPage(Node* page) {
    insertPage(page, pages_.size());
}

void PageView::insertPage(Node* page, size_t index) {
    if (!page) return;
    // Holds the page while it leaves its old place in the vector or its old parent.
    RefPtr<Node> keep(page);
    auto found = std::find(pages_.begin(), pages_.end(), keep);
    if (found != pages_.end()) {
        pages_.erase(found);
    } else {
        if (page->getParent()) page->removeFromParentAndCleanup(false);
        getInnerContainer()->addChild(page);
    }
    // A page being moved has already been taken out, so the index counts the others: A moved to 2
    // in A, B, C gives B, C, A.
    index = std::min(index, pages_.size());
    pages_.insert(pages_.begin() + long(index), keep);
    layoutPages();
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) return;
    RefPtr<Node> page = pages_[index];
    pages_.erase(pages_.begin() + long(index));
    if (page->getParent() == getInnerContainer()) page->removeFromParent();
    layoutPages();
}

void PageView::removeAllPages() {
    auto pages = std::move(pages_);
    pages_.clear();
    for (auto& page : pages) {
        if (page->getParent() == getInnerContainer()) page->removeFromParent();
    }
    layoutPages();
}

Node* PageView::getItem(size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

void PageView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

long PageView::clampIndex(long index) const {
    // std::clamp needs its upper bound not below the lower, which an empty view would break with
    // -1.
    if (pages_.empty()) return 0;
    return std::clamp(index, 0L, long(pages_.size()) - 1);
}

void PageView::layoutPages() {
    if (!getInnerContainer()) return;  // before init
    const Size& view = getContentSize();
    setInnerContainerSize({view.width * float(std::max<size_t>(1, pages_.size())), view.height});
    for (size_t i = 0; i < pages_.size(); ++i) {
        Rect box = pages_[i]->getBoundingBox();
        // Shifts by the distance the box is off, so the page's anchor does not matter.
        pages_[i]->setPosition(pages_[i]->getPosition() +
                               Vec2(view.width * float(i) - box.origin.x, -box.origin.y));
    }
    current_ = clampIndex(current_);
    stopScrolling();
    setOffsetDirect({-view.width * float(current_), 0});
}

void PageView::setCurrentPageIndex(long index) {
    current_ = clampIndex(index);
    stopScrolling();
    setOffsetDirect({-getContentSize().width * float(current_), 0});
}

void PageView::changePage(long index) {
    index = clampIndex(index);
    if (index == current_) return;
    current_ = index;
    if (pageTurnCallback_) {
        // The callback may drop the last reference to the view or replace the listener, so both
        // are held by local copies while it runs.
        RefPtr<PageView> keepAlive(this);
        auto callback = pageTurnCallback_;
        callback(this, current_);
    }
}

void PageView::scrollToPage(long index, float seconds) {
    index = clampIndex(index);
    Vec2 target(-getContentSize().width * float(index), 0);
    if (seconds > 0) {
        scrollOverTime(target, seconds, true);
    } else {
        setContentOffset(target);
    }
    changePage(index);
}

void PageView::onDragEnded(Vec2 velocity) {
    float width = getContentSize().width;
    if (pages_.empty() || width <= 0) return;
    // Positive when the pages were pulled to the left, towards the next page.
    float pulled = -width * float(current_) - getContentOffset().x;
    long target = current_;
    bool flick = std::fabs(velocity.x) > kFlickSpeed && std::fabs(pulled) >= kDragThreshold;
    if (pulled > width / 4 || (flick && velocity.x < 0 && pulled > 0)) {
        target = current_ + 1;
    } else if (pulled < -width / 4 || (flick && velocity.x > 0 && pulled < 0)) {
        target = current_ - 1;
    }
    // A target past either end is clamped back to the current page, which then slides into place
    // without a callback.
    scrollToPage(target, kTurnDuration);
}

}  // namespace engine
