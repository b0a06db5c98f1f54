#pragma once
// PageView: pages side by side, one view wide each, that the player turns
// by dragging sideways.
//
// Page i's bounding box is placed at x = i * view width, y = 0 in the inner
// container (pages should be the view's size). Dragging moves the pages with
// the finger; on release the view turns to the neighbouring page when the
// drag went past a quarter of the view's width, or was a flick (faster than
// 500 points per second) of at least 10 points; otherwise it settles back.
// Either way it slides there over 0.3 s, easing out. One release turns at
// most one page; the first and last pages do not turn further.
//
// The page-turn callback runs whenever the current page changes by a drag
// or by scrollToPage, at the moment of the change (the slide follows), with
// the new page index. setCurrentPageIndex jumps without a callback.
// Created autoreleased; owned by the tree once added.
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class PageView : public ScrollView {
public:
    using PageTurnCallback = std::function<void(PageView* sender, long currentPage)>;

    static PageView* create();
    bool init() override;

    // Null pages are ignored; a page already in the view moves to the new place.
    void addPage(Node* page);
    void insertPage(Node* page, size_t index);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    [[nodiscard]] size_t getPageCount() const { return pages_.size(); }
    [[nodiscard]] Node* getItem(size_t index) const;

    // 0 for an empty view.
    [[nodiscard]] long getCurrentPageIndex() const { return current_; }
    // Shows the page at once (clamped to the pages there are); no callback.
    void setCurrentPageIndex(long index);
    // Slides to the page over `seconds` (clamped); the callback runs when the
    // page changes.
    void scrollToPage(long index, float seconds = kTurnDuration);

    void addEventListener(PageTurnCallback callback) { pageTurnCallback_ = std::move(callback); }

    void setContentSize(const Size& size) override;

    static constexpr float kTurnDuration = 0.3f;
    static constexpr float kFlickSpeed = 500.0f;

protected:
    PageView() = default;
    void onDragEnded(Vec2 velocity) override;

private:
    void layoutPages();
    void changePage(long index);
    [[nodiscard]] long clampIndex(long index) const;

    std::vector<RefPtr<Node>> pages_;
    long current_ = 0;
    PageTurnCallback pageTurnCallback_;
};

}  // namespace engine
