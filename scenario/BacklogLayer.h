#pragma once
// BacklogLayer: the lines shown so far (StoryBacklog), over the story scene
// that opens it: each line with its speaker's name and a small face, the
// newest at the bottom, where the list opens. It scrolls by dragging, by the
// mouse wheel and by the paging keys (scroll()); its close button (or
// Escape) removes it, and the story goes on from the line it was on. It takes every touch
// while open, so nothing under it reacts. Created autoreleased; owned by
// the scene it is added to. Main thread only.
#include "engine/scene/LayerColor.h"
#include "toolkit/KeyTargets.h"

namespace engine {
class ListView;
}

class BacklogLayer : public engine::LayerColor {
public:
    static constexpr const char* kName = "Backlog";
    // The close button is what Escape presses.
    static constexpr const char* kCloseButtonName = KeyTargets::kCloseButtonName;
    static constexpr const char* kRowImage = "res/Scenario/GUI/backlog_row.png";
    static constexpr const char* kTitleImage = "res/Scenario/GUI/backlog_title.png";
    static constexpr const char* kCloseImage = "res/Scenario/GUI/btn_backlog_close.png";
    static constexpr float kFaceSize = 110;
    // How far one wheel notch or arrow key scrolls; a page key scrolls a view.
    static constexpr float kStep = 120;

    static BacklogLayer* create();
    bool init() override;

    // Scrolls by `distance` design points; above 0 towards older lines.
    void scroll(float distance);
    // Scrolls one view's height; above 0 towards older lines.
    void scrollPages(int pages);
    void close();

    // Null only if the list could not be made.
    [[nodiscard]] engine::ListView* getList() const { return list_; }

private:
    engine::ListView* list_ = nullptr;
};
