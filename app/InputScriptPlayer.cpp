/*
 * Feeds a sorted script into the run, tick by tick. tick() adds the frame's seconds to its own
 * time, and play() carries out the events whose time has come: touches, text, keys and wheel turns
 * are queued at the Director, the others act at once. A tap is split over two ticks through
 * pendingTapUp_, which holds the lift still owed and keeps the rest of the script waiting until it
 * is sent.
 */
#include "app/InputScriptPlayer.h"

#include <cstdio>

#include "app/LayoutReport.h"
#include "app/RunClock.h"
#include "app/SaveDump.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Screenshot.h"

namespace {

using Kind = InputEvent::Kind;

// The events script authors write never name more than one finger.
constexpr int kTouchId = 0;

engine::KeyEvent keyEvent(InputEvent::KeyName key) {
    using Name = InputEvent::KeyName;
    switch (key) {
        case Name::Return:
            return {engine::EditKey::Return};
        case Name::Backspace:
            return {engine::EditKey::Backspace};
        case Name::Space:
            return {engine::EditKey::Space};
        case Name::Escape:
            return {engine::EditKey::Escape};
        case Name::F11:
            return {engine::EditKey::F11};
        case Name::AltReturn:
            return {engine::EditKey::Return, true};
        case Name::PageUp:
            return {engine::EditKey::PageUp};
        case Name::PageDown:
            return {engine::EditKey::PageDown};
        case Name::Up:
            return {engine::EditKey::Up};
        case Name::Down:
            return {engine::EditKey::Down};
        // Control is the one key with a separate release: pressed here, let go through released =
        // true below.
        case Name::CtrlDown:
            return {engine::EditKey::Control};
        case Name::CtrlUp:
            return {.key = engine::EditKey::Control, .released = true};
    }
    return {};
}

void writeShot(const std::string& file) {
    if (!engine::saveScreenshotInCurrentFolder(file)) {
        std::fprintf(stderr, "velmira: could not write the shot %s\n", file.c_str());
    }
}

void queueTouch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance()->queueInput(engine::TouchEvent{phase, kTouchId, at});
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, RunClock* clock)
    : script_(std::move(script)), clock_(clock) {}

void InputScriptPlayer::tick(double seconds) {
    // The clock moves first, so the events of this tick run with the new time.
    if (clock_) clock_->tick(seconds);
    // For a tap and a text both at 1.0, one tick sends the touch down, the next the lift, and the
    // one after that the text. time_ still grows meanwhile, so later events keep their times.
    if (pendingTapUp_) {
        queueTouch(engine::TouchPhase::Ended, *pendingTapUp_);
        pendingTapUp_.reset();
        // The next event waits for the frame after the lift.
        time_ += seconds;
        return;
    }
    time_ += seconds;
    // Ten ticks of 0.1 add up to 0.9999999999999999, so without the margin an event at 1 would
    // slip to the following tick. A long tick plays the events it passed in order, stopping after
    // a tap.
    while (next_ < script_.events.size() && script_.events[next_].at <= time_ + 1e-9) {
        const InputEvent& event = script_.events[next_++];
        play(event);
        // A tap's lift belongs to the next frame; so does whatever follows.
        if (event.kind == Kind::Tap) break;
    }
}

void InputScriptPlayer::play(const InputEvent& event) {
    // May be null, in which case the background and foreground calls are skipped.
    engine::Application* application = engine::Application::getInstance();
    switch (event.kind) {
        case Kind::Tap:
            queueTouch(engine::TouchPhase::Began, event.point);
            pendingTapUp_ = event.point;
            break;
        case Kind::Down:
            queueTouch(engine::TouchPhase::Began, event.point);
            break;
        case Kind::Move:
            queueTouch(engine::TouchPhase::Moved, event.point);
            break;
        case Kind::Up:
            queueTouch(engine::TouchPhase::Ended, event.point);
            break;
        case Kind::Background:
            if (application) application->enterBackground();
            break;
        case Kind::Foreground:
            if (application) application->enterForeground();
            break;
        case Kind::Away:
            if (application) application->enterBackground();
            // The jump falls between the two calls, so the game comes back to a clock already
            // moved. time_ is left alone: after "5 away 3600" an event at 6 still plays one second
            // of run time later.
            if (clock_) clock_->jump(event.seconds);
            if (application) application->enterForeground();
            break;
        case Kind::Text:
            engine::Director::getInstance()->queueInput(engine::TextEvent{event.text});
            break;
        case Kind::Key:
            engine::Director::getInstance()->queueInput(keyEvent(event.key));
            break;
        case Kind::Wheel:
            engine::Director::getInstance()->queueInput(engine::WheelEvent{event.steps});
            break;
        case Kind::Shot:
            writeShot(event.text);
            // The check runs even if the shot could not be written.
            if (layout_) layout_->check("shot " + event.text);
            break;
        case Kind::PrintSave:
            std::fputs(dumpSaveStore(engine::SaveStore::getInstance()).c_str(), stdout);
            std::fflush(stdout);
            break;
        case Kind::Quit:
            engine::Director::getInstance()->end();
            break;
    }
}
