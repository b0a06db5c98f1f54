/*
 * Runs frames in a fixed order and keeps scene changes apart from the requests for them. The scene
 * methods edit the stack at once but only record the target in next_ and the kind in
 * pendingChange_; applyPendingSceneChange() later moves running_ and makes the enter and exit
 * calls. Between the two, the stack's top and the running scene can differ. Input is queued the
 * same way and delivered at the start of mainLoop(). A scene that leaves for good sets sceneLeft_,
 * which triggers the cache sweep at the end of that frame.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <limits>

#include "engine/action/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TextInput.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

Director* instance = nullptr;

}  // namespace

Director* Director::getInstance() {
    if (!instance) {
        instance = new Director();
        SingletonRegistry::add(&Director::destroyInstance, SingletonRegistry::Stage::Scenes);
    }
    return instance;
}

Director* Director::peekInstance() {
    return instance;
}

void Director::destroyInstance() {
    if (!instance) return;
    Director* director = instance;
    // End the scenes while the services they unschedule from still exist.
    if (director->running_) {
        director->running_->onExitTransitionDidStart();
        director->running_->onExit();
        director->running_->cleanup();
    }
    // Each scene is cleaned up once: the running one may also be on the stack
    // and the next one is usually its top.
    for (auto& scene : director->stack_) {
        if (scene != director->running_) scene->cleanup();
    }
    if (director->next_ && director->next_ != director->running_ &&
        std::find(director->stack_.begin(), director->stack_.end(), director->next_) ==
            director->stack_.end()) {
        director->next_->cleanup();
    }
    // The references go while the scheduler, action manager and dispatcher still exist, so
    // destructors that run here can still reach them. The pool is emptied before the delete for
    // the same reason.
    director->running_ = nullptr;
    director->next_ = nullptr;
    director->stack_.clear();
    director->actionManager_->removeAllActions();
    director->eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance().clear();
    // Cleared only now: a scene callback or destructor above that calls getInstance() still gets
    // this director and does not create a second one.
    instance = nullptr;
    delete director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
Director::~Director() = default;

// ------------------------------------------------------------------ view

void Director::setFrameSize(const Size& frameSize) {
    // A size without area keeps the previous one: 0 by 0 at the start leaves 375 by 667.
    if (frameSize.width > 0 && frameSize.height > 0) frameSize_ = frameSize;
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width > 0 && height > 0) designSize_ = Size(width, height);
}

DesignViewport Director::getViewport() const {
    // Computed afresh on every call, so a new frame size, design size or policy shows up at once
    // with no cache to refresh.
    return DesignViewport::fit(frameSize_, designSize_, viewPolicy_);
}

Size Director::getVisibleSize() const {
    return getViewport().visibleSize;
}

Vec2 Director::frameToDesign(Vec2 framePoint) const {
    return getViewport().toDesign(framePoint);
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
    // The stack is checked as well as running_, because running_ stays null until the first frame
    // applies the change; a second call before that is ignored too.
    if (!scene || running_ || !stack_.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // This drops the stack's reference to the old scene; if it is running, running_ keeps it alive
    // until the change is applied.
    stack_.back() = scene;
    next_ = scene;
    pendingChange_ = SceneChange::Replace;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.emplace_back(scene);
    // There is room for one pending change, so the last request wins: pushing A and then B in one
    // frame stacks both but enters only B. A enters when B is popped.
    next_ = scene;
    pendingChange_ = SceneChange::Push;
}

void Director::popScene() {
    if (stack_.empty()) return;
    stack_.pop_back();
    if (stack_.empty()) {
        // Nothing lies beneath to show, so no change is queued; the running scene stays in
        // running_ until the director is destroyed.
        end();
        return;
    }
    next_ = stack_.back();
    pendingChange_ = SceneChange::Pop;
}

Scene* Director::getRunningScene() const {
    return running_.get();
}

void Director::endFinishedTransition() {
    // A change asked for during the frame wins over the end of the transition.
    if (pendingChange_ != SceneChange::None) return;
    auto* transition = dynamic_cast<TransitionScene*>(running_.get());
    if (!transition || !transition->isFinished() || stack_.empty() || stack_.back() != transition) return;
    // The incoming scene takes over the transition's slot, so the scene count stays the same and a
    // later pop removes that scene.
    stack_.back() = transition->getInScene();
    next_ = transition->getInScene();
    pendingChange_ = SceneChange::EndTransition;
}

void Director::applyPendingSceneChange() {
    endFinishedTransition();
    if (pendingChange_ == SceneChange::None) return;
    SceneChange change = pendingChange_;
    // Reset before any callback runs, so a change requested from onEnter() or onExit() is kept for
    // the next frame and not wiped here.
    pendingChange_ = SceneChange::None;
    RefPtr<Scene> incoming = std::move(next_);
    next_ = nullptr;
    // Pushing B over running A and popping it in the same frame leads back to A, which must not
    // exit and enter again.
    if (!incoming || incoming == running_) return;
    // Keeps the old scene alive through its exit calls once running_ has moved on, as the stack
    // may no longer hold it.
    RefPtr<Scene> outgoing = running_;
    // Still on the stack means it was pushed over and will come back, so it exits without
    // cleanup(). A replaced or popped scene is no longer found there and is cleaned up.
    bool outgoingStacked = std::find(stack_.begin(), stack_.end(), outgoing) != stack_.end();

    if (change == SceneChange::EndTransition) {
        // The incoming scene entered when the transition began.
        running_ = incoming;
        // The outgoing scene here is the transition itself, already taken off the stack by
        // endFinishedTransition().
        if (outgoing) {
            outgoing->onExit();
            outgoing->cleanup();
            sceneLeft_ = true;
        }
        incoming->onEnterTransitionDidFinish();
        return;
    }

    if (auto* transition = dynamic_cast<TransitionScene*>(incoming.get())) {
        // The outgoing scene keeps showing until the transition ends; a pushed
        // one stays on the stack, so the transition only draws it.
        transition->setOutScene(outgoing.get(), !outgoingStacked);
        if (outgoing && outgoingStacked) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
        }
        running_ = incoming;
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
        return;
    }

    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        if (!outgoingStacked) {
            outgoing->cleanup();
            sceneLeft_ = true;
        }
    }
    // Set before onEnter(), so getRunningScene() called from there returns the new scene.
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

// ------------------------------------------------------------ frame loop

void Director::queueInput(InputEvent event) {
    input_.push_back(std::move(event));
}

void Director::deliver(const InputEvent& event) {
    if (const auto* touch = std::get_if<TouchEvent>(&event)) {
        // The running scene is read at delivery: an earlier event may change it.
        eventDispatcher_->dispatchTouch(touch->phase, touch->touchId, touch->location, running_.get());
    } else if (const auto* text = std::get_if<TextEvent>(&event)) {
        TextInput::getInstance().insertText(text->text);
    } else if (std::holds_alternative<WheelEvent>(event)) {
        if (pagingHandler_) pagingHandler_(event);
    } else {
        deliverKey(std::get<KeyEvent>(event));
    }
}

void Director::deliverKey(const KeyEvent& key) {
    if (key.key == EditKey::Control) {
        // Handled ahead of the release filter below, since the release has to clear the flag.
        controlHeld_ = !key.released;
        return;
    }
    if (key.released) return;
    if (key.key == EditKey::F12) {
        // F12 comes before the text field check, so it works while typing; it goes no further even
        // with no handler set.
        if (functionKeyHandler_) functionKeyHandler_(EditKey::F12);
        return;
    }
    // A field with the keyboard takes the keys that edit it, and Space arrives
    // as typed text, so none of them reaches the screen beneath the field.
    TextInput& input = TextInput::getInstance();
    // With Alt held the field is passed over, so Alt+Return reaches the key handler and does not
    // end the input.
    if (input.getAttached() && !key.alt) {
        switch (key.key) {
            case EditKey::Backspace:
                input.deleteBackward();
                return;
            case EditKey::Return:
            case EditKey::Escape:
                input.endInput();
                return;
            case EditKey::Space:
                return;
            default:
                break;
        }
    }
    switch (key.key) {
        case EditKey::PageUp:
        case EditKey::PageDown:
        case EditKey::Up:
        case EditKey::Down:
            if (pagingHandler_) pagingHandler_(InputEvent{key});
            // Paging keys stop here even without a handler and never reach keyHandler_.
            return;
        default:
            break;
    }
    if (keyHandler_) keyHandler_(key);
}

void Director::mainLoop(float dt) {
    std::vector<InputEvent> input;
    // Events queued by a handler land in the emptied input_ and wait for the next frame; appending
    // to the list being walked would invalidate the loop.
    input.swap(input_);
    for (const InputEvent& event : input) deliver(event);
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
    }
    MainThreadQueue::getInstance().runPending();
    applyPendingSceneChange();
    if (drawsFrames_) drawScene();
    AutoreleasePool::getInstance().clear();
    // Comes after the pool is cleared, because objects freed there may have been the last to hold
    // a frame or texture.
    if (sceneLeft_) dropUnusedPictures();
    ++totalFrames_;
}

double Director::secondsUntilNextChange() const {
    if (!input_.empty() || pendingChange_ != SceneChange::None ||
        MainThreadQueue::getInstance().pendingCount() > 0) {
        return 0;
    }
    // A transition ends at the scene change after its last step.
    if (auto* transition = dynamic_cast<TransitionScene*>(running_.get());
        transition && transition->isFinished()) {
        return 0;
    }
    // A paused frame updates neither the scheduler nor the actions, so their due times do not
    // count. Otherwise the nearer one decides: 2 s and 0.5 s give 0.5.
    if (paused_) return std::numeric_limits<double>::infinity();
    return std::min(scheduler_->secondsUntilDue(), actionManager_->secondsUntilChange());
}

void Director::dropUnusedPictures() {
    sceneLeft_ = false;
    // Frames first: they hold their sheets' textures.
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->beginFrame(designSize_, viewPolicy_);
    // Without a running scene the frame is still begun and ended, just with nothing visited.
    if (running_) running_->visit(*renderer_, DrawState{});
    renderer_->endFrame();
}

}  // namespace engine
