#pragma once
// Director: the one object that runs the frame loop, the scene stack and the
// view's design resolution.
//
// It owns the Scheduler, the ActionManager and the EventDispatcher for the
// whole program, and retains the scenes on its stack. getInstance() creates
// it on first use; destroyInstance() ends every scene and frees it (tests do
// this between cases); peekInstance() never creates.
//
// One frame, mainLoop(dt), in this order:
//   1. queued input (touches, typed text) is delivered in arrival order;
//   2. unless paused: per-frame updates and schedules, then actions;
//   3. work posted to the main-thread queue runs;
//   4. a pending scene change takes effect (replace, push, pop or the end of
//      a transition) - scene changes requested anywhere in the frame wait for
//      this point, so no tree is ever swapped while it is being walked;
//   5. the running scene is drawn, when a renderer is attached;
//   6. objects autoreleased during the frame and not retained are freed;
//      when a scene left the stack for good in step 4, the texture and
//      sprite-frame caches then drop what no remaining node holds.
//
// View: the program gives its design resolution at launch
// (setDesignResolutionSize; none, zero by zero, before it does), with a fixed
// width: the design width spans the window, and the visible design height
// follows the window's aspect ratio. The desktop window letterboxes instead when it is not of the
// design's shape (ViewPolicy; DesignViewport says exactly how).
// Coordinates are design points, origin bottom left.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/DesignViewport.h"
#include "engine/input/InputEvent.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

class Director {
public:
    static Director* getInstance();
    static Director* peekInstance();
    static void destroyInstance();

    [[nodiscard]] Scheduler* getScheduler() const { return scheduler_.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // ---- view ----
    // The window's size in its own points (pixels on the desktop).
    void setFrameSize(const Size& frameSize);
    [[nodiscard]] const Size& getFrameSize() const { return frameSize_; }
    // The design resolution the program lays its screens out in (fixed-width
    // policy); a size that is not positive both ways changes nothing.
    void setDesignResolutionSize(float width, float height);
    // How a frame not of the design's shape is filled; plain fixed width
    // until a desktop window asks for letterboxing.
    void setViewPolicy(ViewPolicy policy) { viewPolicy_ = policy; }
    [[nodiscard]] const Size& getDesignResolutionSize() const { return designSize_; }
    // The design-space size the window shows: the design width by the height
    // the aspect ratio gives (letterboxed: the design height).
    [[nodiscard]] Size getWinSize() const { return getVisibleSize(); }
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 frameToDesign(Vec2 framePoint) const;  // frame y points down
    [[nodiscard]] DesignViewport getViewport() const;

    // ---- scenes ----
    // Each takes effect at step 4 of the next frame (or of the current one,
    // when called during a frame before that step). Null scenes are ignored.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the running scene; popping the last one ends the program.
    void popScene();
    [[nodiscard]] Scene* getRunningScene() const;
    [[nodiscard]] size_t getSceneCount() const { return stack_.size(); }
    // Asks the program to quit at the end of the frame.
    void end() { quitRequested_ = true; }
    [[nodiscard]] bool isQuitRequested() const { return quitRequested_; }

    // ---- frame loop ----
    void mainLoop(float dt);
    // Paused: updates, schedules and actions stop; drawing and touches go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Stopped: the host stops calling mainLoop (going to the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    [[nodiscard]] bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    // Off: mainLoop leaves out step 5, the drawing of the frame; everything
    // else runs as before, and saveScreenshot still draws the scene itself.
    // For headless runs that need no picture of every frame. On by default.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }
    [[nodiscard]] unsigned long getTotalFrames() const { return totalFrames_; }
    // Seconds of frames, from the end of the last one, during which nothing
    // is due to run (no per-frame update, timer, changing action, queued
    // input, posted work or scene change): frames stepped meanwhile would
    // change nothing. 0 when the next frame has work; infinity when nothing
    // waits at all. A window's run loop sleeps that long, or until an event.
    [[nodiscard]] double secondsUntilNextChange() const;

    // Input arrives from the backend (or a test) between frames and is
    // delivered at step 1, in the order it came, so that a tap on a field and
    // the text typed after it stay in order: touches go to the event
    // dispatcher over the scene running at that moment, text and editing keys
    // to TextInput while a field has the keyboard, F12 to the function-key
    // handler, every other key to the key handler.
    void queueInput(InputEvent event);
    // What a key means to the game (Space, Escape, F11, and Return or
    // Backspace with no field open); none by default, and an empty handler
    // removes it. Called at step 1, so it may change the tree or queue touches
    // (which the next frame delivers).
    void setKeyHandler(std::function<void(const KeyEvent&)> handler) { keyHandler_ = std::move(handler); }
    // What a function key does (EditKey::F12); none by default, and an empty
    // handler removes it. Called at step 1, so it may change the tree.
    void setFunctionKeyHandler(std::function<void(EditKey)> handler) {
        functionKeyHandler_ = std::move(handler);
    }
    // What the paging keys and the mouse wheel do (a KeyEvent of a paging
    // key or a WheelEvent); none by default. The screen that pages sets it
    // while it runs. Called at step 1, so it may change the tree.
    void setPagingHandler(std::function<void(const InputEvent&)> handler) {
        pagingHandler_ = std::move(handler);
    }
    [[nodiscard]] bool hasPagingHandler() const { return bool(pagingHandler_); }
    // Whether Control is held down now (between its press and its release).
    [[nodiscard]] bool isControlHeld() const { return controlHeld_; }
    void queueTouch(TouchPhase phase, int touchId, Vec2 location) {
        queueInput(TouchEvent{phase, touchId, location});
    }

    // The renderer that draws frames; null draws nothing (headless logic).
    // Not owned.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    [[nodiscard]] Renderer* getRenderer() const { return renderer_; }
    // Draws the running scene with the attached renderer, outside the loop
    // (screenshots).
    void drawScene();

private:
    Director();
    ~Director();
    void deliver(const InputEvent& event);
    void deliverKey(const KeyEvent& key);
    void applyPendingSceneChange();
    void endFinishedTransition();
    void dropUnusedPictures();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;

    Size frameSize_{375, 667};
    Size designSize_;  // zero until the program sets it
    ViewPolicy viewPolicy_ = ViewPolicy::FixedWidth;

    enum class SceneChange { None, Replace, Push, Pop, EndTransition };
    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    SceneChange pendingChange_ = SceneChange::None;
    bool sceneLeft_ = false;

    std::vector<InputEvent> input_;
    std::function<void(EditKey)> functionKeyHandler_;
    std::function<void(const KeyEvent&)> keyHandler_;
    std::function<void(const InputEvent&)> pagingHandler_;
    bool controlHeld_ = false;
    Renderer* renderer_ = nullptr;
    double animationInterval_ = 1.0 / 60.0;
    unsigned long totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool drawsFrames_ = true;
    bool quitRequested_ = false;
};

}  // namespace engine
