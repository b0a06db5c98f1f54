#pragma once
// TutorialScene: the first stage, a main scene on the tutorial stage with
// the tutorial talk over it. A fixed chain of phases alternates between the
// talk and the player's actions: the talk stops at each of its pauses, the
// tutorial then points a TouchMeMark (tag kMarkTag) at what she must tap,
// waits for her to do it, takes the mark away and lets the talk go on. She
// hunts three mobs, is shown the meter, the movie and share buttons, picks
// up a dropped item, opens the item dialog in tutorial mode and uses the
// item, whose gain clears the stage.
//
// Made by createScene() (the scenario's "tutorial" hand-over, a stage start
// on kStagePath); a colour layer that is the only child of its scene, owning
// its talk (the talk's root layer is its child at kTalkZOrder). A player who
// has seen the story that follows it (story id kSkipStoryId) is first asked
// whether to skip it; skipping plays the stage's clear scenario at once.
//
// Failure: a talk whose file is rejected is not shown, and the phases run
// through their waits for its pauses at once. A missing meter, button, mob,
// dropped item, list cell or mark picture only leaves out that phase's
// mark; the phases still go on. Without a talk maker installed the phases
// never run. Main thread only.
#include <memory>

#include "stage/MainScene.h"
#include "stage/TalkScript.h"

namespace engine {
class LayerColor;
class Node;
}  // namespace engine
class TouchMeMark;

class TutorialScene : public MainScene {
public:
    static constexpr const char* kStagePath = "json/Stage/tutorial.json";
    static constexpr const char* kTalkPath = "json/Scenario/tutorial.json";
    static constexpr int kMarkTag = 1001;
    static constexpr int kTalkZOrder = 10000;
    static constexpr int kSkipStoryId = 7;
    static constexpr int kItemId = 1;
    // The mobs the player hunts first.
    static constexpr int kMobIds[] = {101, 105, 109};
    // The phase from which the item button opens the dialog, and the last.
    static constexpr int kItemDialogPhase = 22;
    static constexpr int kLastPhase = 31;

    // A new scene holding one tutorial scene; null when it cannot be made.
    static engine::Scene* createScene();
    static TutorialScene* create();
    using MainScene::init;
    bool init() override;

    void update(float dt) override;
    // One step of the phase chain; nothing without a talk.
    void phaseUpdate(float dt);
    // From kItemDialogPhase on, opens the item dialog in tutorial mode;
    // before that nothing.
    void showItemDlg() override;

    // Velmira, gyaru, pure and subcul set to 0, in this order.
    static void startInit();
    // Velmira 0; gyaru, pure and subcul 10.
    static void skipInit();
    // True when a child of the running scene is a tutorial scene.
    [[nodiscard]] static bool checkCurrentSceneClass();

    // ---- observers (tests) ----
    // Null only without a talk maker.
    [[nodiscard]] TalkScript* getTalk() const { return talk_.get(); }
    [[nodiscard]] int getPhase() const { return phase_; }
    [[nodiscard]] float getPhaseDelay() const { return phaseDelay_; }

protected:
    TutorialScene() = default;

private:
    // Shows the talk and starts the phases (no skip, or the player chose to play).
    void startTalk();
    void askSkip();
    [[nodiscard]] bool talkLoaded() const;
    [[nodiscard]] bool talkPaused() const;
    void moveTo(int phase, bool resumeTalk = false);

    // A mark on `parent`; null (nothing added) without a parent.
    static TouchMeMark* addMark(engine::Node* parent, engine::Vec2 point, float width);
    static TouchMeMark* markOn(const engine::Node* parent);
    static void removeMark(engine::Node* parent);
    [[nodiscard]] engine::LayerColor* scoreArea() const;
    [[nodiscard]] engine::Node* firstItemCell() const;
    void markMobs() const;
    // True while the item dialog shows a question (the use confirmation).
    [[nodiscard]] bool itemQuestionOpen() const;
    void hideCellMarkUnderQuestion(bool asking) const;
    void hideTalkUnderQuestion(bool asking);

    std::unique_ptr<TalkScript> talk_;
    bool talkHiddenForQuestion_ = false;
    int phase_ = 0;
    float phaseDelay_ = 0;
};
