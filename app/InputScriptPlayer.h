#pragma once
// InputScriptPlayer: plays an InputScript into the running program, one tick
// of the run loop at a time (RunOptions::onTick), as a player's hands would:
// touches and typed text go into the Director's input queue, background and
// foreground go through the application's lifecycle, and a shot, a save
// print or a quit happen when their time comes.
//
// Time is the run's own: the seconds the ticks add up, background included.
// A tap is a touch down in one tick and up in the next, so the two reach the
// game in different frames. Owned by main() for the length of the run; the
// clock, when given, is moved by the ticks and jumped by "away". Main thread
// only.
#include <cstddef>
#include <optional>

#include "app/InputScript.h"

class LayoutReport;
class RunClock;

class InputScriptPlayer {
public:
    // `clock` may be null (the system clock then answers and "away" only
    // goes to the background and back). Not owned; must outlive the player.
    InputScriptPlayer(InputScript script, RunClock* clock);

    // Checks the layout at every shot into `report` (not owned; null: none).
    void setLayoutReport(LayoutReport* report) { layout_ = report; }

    // The run moved on by `seconds`: plays every event now due.
    void tick(double seconds);
    [[nodiscard]] bool isFinished() const { return next_ >= script_.events.size() && !pendingTapUp_; }

private:
    void play(const InputEvent& event);

    InputScript script_;
    RunClock* clock_;
    double time_ = 0;
    std::size_t next_ = 0;
    std::optional<engine::Vec2> pendingTapUp_;
    LayoutReport* layout_ = nullptr;
};
