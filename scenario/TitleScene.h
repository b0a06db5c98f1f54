#pragma once
// TitleScene: the first screen after launch and the one the game returns to
// - the title picture, a pulsing label and the data-reset button. A tap
// starts a new game with the first prologue or continues the file stored as
// the one to resume from (a scenario or a stage; the tutorial stage opens
// the tutorial scene; a clear closed during its evolution resumes the
// evolution). A new game whose prologue was seen before first asks
// whether to skip it.
//
// createScene() makes a new autoreleased scene whose only child is the title
// layer; null when no node can be made. Missing pictures are left out and
// the screen still works. Main thread only.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Button;
class EventListenerTouchOneByOne;
class Scene;
}  // namespace engine

class TitleScene : public engine::LayerColor {
public:
    static constexpr const char* kFolder = "res/Title/";
    static constexpr const char* kNewGameFile = "json/Scenario/prologue1.json";
    static constexpr const char* kSkipTarget = "json/Stage/share1.json";
    static constexpr int kPrologueStoryId = 1;
    static constexpr float kDialogHeight = 350;
    static constexpr float kPulseSeconds = 0.55f;
    static constexpr float kPulseScale = 1.05f;

    static engine::Scene* createScene();

    // The reset button; null when its picture is missing.
    [[nodiscard]] engine::Button* getResetButton() const { return resetButton_; }
    // Where a tap now would go: the stored resume file when it exists, else
    // the new-game file.
    [[nodiscard]] static std::string resumePath();
    // Asks whether to quit the game (what the phone's back key does here);
    // yes ends the program, no closes the question.
    void askLeave();

protected:
    TitleScene() = default;

private:
    bool init() override;
    void start();
    void askReset();
    // The evolution stored for the clear scenario `path`, as a new scene;
    // null when none waits for it.
    static engine::Scene* resumedEvolution(const std::string& path);

    engine::Button* resetButton_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
};
