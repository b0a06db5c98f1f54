#pragma once
// StoryScene: the screen that plays one scenario file through a
// ScriptManager - the prologue parts, stage-clear stories, the bad end, the
// special scenes and their album replays - and keeps the opened-story list
// (the save entry "story_opens": each story id preceded by one space, in the
// order first played).
//
// createScene(path, replay) is the one way to make it: a new autoreleased
// scene whose only child is the story layer. The layer owns its interpreter
// and passes it the frame time; it is destroyed with its scene, and the
// interpreter with it.
//
// Normal play replaces the running scene with it (replay false); it then
// records the file as the one to resume from, at once, before the first tap.
// An album replays a story by pushing it with pushReplay(path). A replay
// saves nothing but the opened-story list; when the story ends it pops
// itself back to the album (or, for a story that goes on to another,
// replaces itself with that one, still a replay); popping through
// endReplay() gives back the music that played before the replay.
//
// Over the story, at the top right, three buttons: the backlog (also opened
// by the mouse wheel turned up and by Page Up), auto mode and skipping
// (StoryPlayback), the two toggles showing whether they are on. Every line
// shown goes to the backlog (StoryBacklog); every step left is recorded as
// read (ReadLines).
//
// Failure: a file the interpreter rejects leaves only the white background,
// which never advances; createScene is null only when no node can be made.
// Main thread only.
#include <list>
#include <memory>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/scene/LayerColor.h"
#include "scenario/StoryPlayback.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class BacklogLayer;
class ScriptManager;

class StoryScene : public engine::LayerColor {
public:
    static engine::Scene* createScene(const std::string& path, bool replay);
    // Pushes a replay of the file over the running scene, remembering the
    // music playing now. False (nothing pushed) when no scene can be made.
    static bool pushReplay(const std::string& path);
    // Pops the replay's scene; the music remembered by the last pushReplay
    // plays again (silence when none played). Without a pushReplay before
    // it, the music is left as it is.
    static void endReplay();

    // The opened story ids in stored order; a piece that is not a number
    // reads as 0.
    [[nodiscard]] static std::list<int> getOpenList();
    [[nodiscard]] static bool isOpened(int id);
    // Appends the id unless it is listed already; flushes.
    static void addOpenFlag(int id);

    static constexpr const char* kGuiFolder = "res/Scenario/GUI/";
    static constexpr const char* kBacklogButtonName = "BacklogButton";
    static constexpr const char* kAutoButtonName = "AutoButton";
    static constexpr const char* kSkipButtonName = "SkipButton";

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Whether the line shown now was read before (or is in a replay).
    [[nodiscard]] bool isLineRead() const { return playback_->currentLineRead(); }
    // Opens the backlog over the story; nothing when it is open already.
    void openBacklog();
    // The open backlog, or null.
    [[nodiscard]] BacklogLayer* getBacklog() const;
    // The wheel and the paging keys: they scroll an open backlog, and the
    // wheel turned up or Page Up opens it.
    void page(const engine::InputEvent& event);

    // The scenario file it was made for.
    [[nodiscard]] const std::string& getPath() const { return path_; }
    // Never null.
    [[nodiscard]] ScriptManager* getScript() const { return script_.get(); }
    // Where a key that advances the story taps: the text box, or the whole
    // story layer when a command removed or hid the box; null before a file
    // loaded.
    [[nodiscard]] const engine::Node* keyTapTarget() const;

protected:
    StoryScene();
    ~StoryScene() override;

private:
    using engine::LayerColor::init;
    bool init(const std::string& path, bool replay);

    void addControls();
    void showToggles();
    void coverStory();
    // What the story waits on now, if anything, besides its own steps.
    [[nodiscard]] StoryPlayback::Hold holdNow() const;

    std::string path_;
    std::unique_ptr<ScriptManager> script_;
    std::unique_ptr<StoryPlayback> playback_;
    engine::Button* autoButton_ = nullptr;
    engine::Button* skipButton_ = nullptr;
    bool shownAuto_ = false;
    bool shownSkip_ = false;
};
