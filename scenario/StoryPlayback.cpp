/*
 * Decides on each frame whether to tap the script in the player's place. The modes and the skip
 * count are one static shared by all instances, while the timers belong to the instance and start
 * over when the step changes. Skipping is tried before auto mode, and an unread line drops out of
 * skipping into the auto check of the same frame.
 */
#include "scenario/StoryPlayback.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "scenario/ReadLines.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryOptions.h"
#include "scenario/Utf8Text.h"

namespace {

struct Modes {
    bool autoOn = false;
    bool skipOn = false;
    std::size_t skipped = 0;
};

Modes& state() {
    static Modes modes;
    return modes;
}

// Reset without registering again, so the registry's reset ends.
void resetModes() {
    state() = Modes{};
}

Modes& modes() {
    engine::SingletonRegistry::add(&resetModes);
    return state();
}

}  // namespace

bool StoryPlayback::isAutoOn() {
    return modes().autoOn;
}
void StoryPlayback::setAutoOn(bool on) {
    modes().autoOn = on;
}
bool StoryPlayback::isSkipOn() {
    return modes().skipOn;
}
void StoryPlayback::setSkipOn(bool on) {
    modes().skipOn = on;
}
std::size_t StoryPlayback::skippedLines() {
    return modes().skipped;
}

bool StoryPlayback::currentLineRead() const {
    return script_.isReplay() || ReadLines::isRead(script_.getPath(), script_.getCurrentIndex());
}

void StoryPlayback::update(float dt, Hold hold) {
    if (script_.getCurrentIndex() != step_) {
        step_ = script_.getCurrentIndex();
        waited_ = 0;
        autoWait_ = -1;
        read_ = currentLineRead();
    }
    const bool skipping = modes().skipOn || engine::Director::getInstance()->isControlHeld();
    if (hold != Hold::None || !script_.isActive() || !script_.isWaitingForTap()) {
        if (hold == Hold::Decision) modes().skipOn = false;
        // Only the elapsed time is dropped; autoWait_ keeps the length already worked out for this
        // line.
        waited_ = 0;
        return;
    }
    if (skipping) {
        // This holds for Control too: holding it on an unread line clears the toggle and skips
        // nothing.
        if (!read_) {
            modes().skipOn = false;
        } else {
            // This tap finishes the typing; the one that leaves the line comes from goOn(). At
            // 0.016 seconds a frame that is the fourth frame, when waited_ reaches 0.064.
            if (script_.isTyping()) script_.tap();
            waited_ += dt;
            if (waited_ >= kSkipSeconds) {
                if (script_.hasLine()) ++modes().skipped;
                goOn();
            }
            return;
        }
    }
    if (!modes().autoOn || script_.isTyping()) {
        waited_ = 0;
        return;
    }
    if (autoWait_ < 0) {
        // Read when the wait starts, so a changed setting counts from the next line.
        const std::size_t characters =
            script_.hasLine() ? Utf8Text::characterCount(script_.getLineText()) : 0;
        autoWait_ = StoryOptions::autoWaitSeconds(StoryOptions::autoSpeed(), characters);
    }
    waited_ += dt;
    if (waited_ >= autoWait_) goOn();
}

void StoryPlayback::goOn() {
    waited_ = 0;
    autoWait_ = -1;
    // A step that leads back to itself is a new line all the same.
    step_ = -1;
    script_.tap();
}
