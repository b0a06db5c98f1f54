#pragma once
// ScriptManager: the interpreter that plays one scenario file - the dressing
// (background, music, dialog box, name plate), sound effects, dialogue lines
// with faces and names, visual commands, taps, delays, switches on saved
// flags and the hand-over to the next scene. docs/content-scenario.md
// describes the file format.
//
// Owned by the scene that plays it (the story scene, the tutorial), which
// constructs it, calls init(), adds getRootLayer() to itself, sets the replay
// and active flags and calls update() every frame. The interpreter keeps its
// own references to the root layer and the objects under it; destruction
// removes the root layer from its parent. It is also the talk the tutorial
// drives over its stage (TalkScript). Main thread only.
//
// Failure: a file that is not an object with a numeric "model_id" and an
// array "flow" is rejected by init() and nothing is built. Every other
// content problem falls back silently: a missing image leaves its object
// absent and every operation on an absent object is skipped; wrongly typed
// keys read as absent. A command may remove or replace the background, the
// dialog box or the name plate; from then on the interpreter treats that
// object as absent (it never touches a removed object) until a setting
// builds a new one.
//
// Typed reveal: a line with a talk speed above 0 appears one whole character
// every `speed` seconds of frame time, whether or not the script is active;
// a tap while it is still appearing completes it instead of advancing.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Json.h"
#include "stage/TalkScript.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

class ScriptManager : public TalkScript {
public:
    static constexpr const char* kScenarioFolder = "json/Scenario/";
    static constexpr const char* kGuiFolder = "res/Scenario/GUI/";
    static constexpr const char* kDefaultDialog = "DefaultDialog.png";
    static constexpr const char* kDefaultNamePlate = "DefaultNamePlate.png";
    static constexpr const char* kStartFace = "res/Scenario/Face/imo.png";
    static constexpr const char* kFont = "fonts/MTLmr3m.ttf";
    static constexpr float kTextFontSize = 30;
    static constexpr float kNameFontSize = 36;
    static constexpr int kFrontZOrder = 100;
    static constexpr float kFaceWidth = 197;
    static constexpr const char* kSecondPrologue = "prologue2.json";
    // The dialog box and name plate frame, and the text area in the box.
    static inline const engine::Rect kDialogRect{10, 0, 730, 330};
    static inline const engine::Rect kTextArea{30, 57, 670, 165};
    static inline const engine::Vec2 kFacePosition{15, 45};
    static inline const engine::Vec2 kNameLabelPosition{110, 259};

    ScriptManager();
    ~ScriptManager() override;
    ScriptManager(const ScriptManager&) = delete;
    ScriptManager& operator=(const ScriptManager&) = delete;

    // Loads the scenario file and runs its first step; false, building
    // nothing, when the file is rejected.
    bool init(const std::string& path);

    // ---- owner access ----
    // Null until init() succeeds.
    [[nodiscard]] engine::LayerColor* getRootLayer() const override { return root_.get(); }
    // -1 until a file is loaded.
    [[nodiscard]] int getModelId() const { return modelId_; }
    void setReplay(bool replay) { replay_ = replay; }
    [[nodiscard]] bool isReplay() const { return replay_; }
    // While inactive neither taps nor delays advance the script.
    void setActive(bool active) override { active_ = active; }
    [[nodiscard]] bool isActive() const override { return active_; }

    // Every frame: the typed reveal, then the delay countdown.
    void update(float dt) override;
    // What a tap on the scene does: completes a line still appearing, or
    // goes on when the step waits for a tap and the script is active.
    void tap();
    // Called once a step's line has been put up (its name and face set),
    // and as a step is left for the next one (with the step's index).
    void setLineShownHandler(std::function<void()> handler) { lineShown_ = std::move(handler); }
    void setStepLeavingHandler(std::function<void(int)> handler) { stepLeaving_ = std::move(handler); }

    // ---- flow ----
    // Leaves the current step: the next one, a label, or a hand-over.
    void stepNext();
    // Starts the step with that index; out of range does nothing.
    void stepFlow(int index);
    // Starts the first step labelled `name`; an unknown label does nothing.
    void stepFlow(const std::string& name);
    // Processes one step object (also a switch's case).
    void runFlow(const engine::Json& step);
    void processSwitch(const engine::Json& switchObject);
    void checkSettingChange(const engine::Json& json);
    void setTouchListener();

    // ---- commands ----
    void processCommand(const engine::Json& command);
    void interpreteCommand(const engine::Json& command);
    // The built-in object, or the first direct child of the root layer with
    // that node name; null when there is none.
    [[nodiscard]] engine::Node* findObject(const std::string& name);

    // ---- dialogue text ----
    // The text with every "/$ KEY $/" marker replaced by the saved string KEY
    // (the key itself when none is saved). The player's names fall back to
    // the default names, which are then saved.
    [[nodiscard]] std::string textInterprete(const std::string& text);
    // Puts the part of the line the clock has reached (all of it for a speed
    // of 0 or below) into the text label; nothing without a label.
    void displayTextLabel(const std::string& line, float speed, float clock);
    // Shows, renames or hides the name plate for a step's "name" value.
    void changeNameLabel(const engine::Json& name);

    // ---- observers (the owning scene and tests) ----
    [[nodiscard]] int getCurrentIndex() const { return currentIndex_; }
    [[nodiscard]] int getStepCount() const { return stepCount_; }
    [[nodiscard]] bool isWaitingForTap() const { return waitForTap_; }
    [[nodiscard]] const std::string& getJumpTarget() const { return jumpTarget_; }
    [[nodiscard]] float getDelayCountDown() const { return delayCountDown_; }
    [[nodiscard]] float getTalkSpeed() const { return talkSpeed_; }
    // The loaded file's path; empty before init().
    [[nodiscard]] const std::string& getPath() const { return path_; }
    // Whether the current step showed a line, and that line, markers replaced.
    [[nodiscard]] bool hasLine() const { return hasLine_; }
    [[nodiscard]] const std::string& getLineText() const { return lineText_; }
    // The current face picture's path, markers replaced; empty without one.
    [[nodiscard]] std::string getFacePath() const { return getFace() ? facePath_ : std::string(); }
    // True while a line is still appearing.
    [[nodiscard]] bool isTyping() const;
    // The built-in objects; null when absent or removed by a command.
    [[nodiscard]] engine::Sprite* getBackground() const;
    [[nodiscard]] engine::Scale9Sprite* getDialogBox() const;
    [[nodiscard]] engine::Label* getTextLabel() const;
    [[nodiscard]] engine::Sprite* getFace() const;
    [[nodiscard]] engine::Scale9Sprite* getNamePlate() const;
    [[nodiscard]] engine::Label* getNameLabel() const;

private:
    void buildDialogBox(const std::string& image);
    void buildNamePlate(const std::string& image);
    void changeBackground(const std::string& image);
    void showLine(const engine::Json& step);
    void layOutText();
    void completeLine();
    // Puts the part of `whole` the clock has reached into the label.
    void revealText(const std::string& whole, float speed, float clock);
    void handOver(const std::string& target);
    void leave(const std::string& target);
    void offerShare(const std::string& target);
    void setFlag(const engine::Json& command, const std::string& name);
    void runTimed(engine::Node* target, const engine::Json& command, const std::string& action);
    void shine(const engine::Json& command);
    void screenShake(const engine::Json& command);
    void blindVertical(engine::Node* target, const engine::Json& command, const std::string& name);
    void addSprite(engine::Node* existing, const engine::Json& command, const std::string& name);

    std::string path_;
    int modelId_ = -1;
    bool active_ = false;
    bool replay_ = false;
    engine::Json file_;
    engine::Json::array steps_;
    int stepCount_ = 0;
    int currentIndex_ = -1;
    engine::Json currentStep_;

    engine::RefPtr<engine::LayerColor> root_;
    engine::RefPtr<engine::Sprite> background_;
    engine::RefPtr<engine::Scale9Sprite> dialogBox_;
    engine::RefPtr<engine::Label> textLabel_;
    engine::RefPtr<engine::Sprite> face_;
    engine::RefPtr<engine::Scale9Sprite> namePlate_;
    engine::RefPtr<engine::Label> nameLabel_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;
    engine::Rect textArea_ = kTextArea;

    float defaultTalkSpeed_ = 0;
    float talkSpeed_ = 0;
    float typingClock_ = 0;
    // The talk speed scaled by the player's text speed.
    float revealSpeed_ = 0;
    // The current line, its markers replaced.
    std::string lineText_;
    bool hasLine_ = false;
    std::string facePath_ = kStartFace;
    std::function<void()> lineShown_;
    std::function<void(int)> stepLeaving_;
    bool typing_ = false;
    std::size_t revealed_ = 0;

    bool waitForTap_ = false;
    std::string jumpTarget_;
    float delayCountDown_ = -1;
    // Expires with the interpreter, for answers that may come after it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
