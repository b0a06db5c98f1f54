/*
 * Breaks each gesture into single input steps on one queue and hands them to the Director one per
 * tick. Gestures given while others wait join the end, so they play out in the order given and
 * never interleave.
 */
#include "app/autoplay/AutoplayHands.h"

#include <algorithm>

#include "engine/core/Director.h"

namespace {

// One finger is all a player of this game uses.
constexpr int kTouchId = 0;

}  // namespace

void AutoplayHands::tap(engine::Vec2 at) {
    queue_.push_back(Touch{engine::TouchPhase::Began, at});
    queue_.push_back(Touch{engine::TouchPhase::Ended, at});
}

// Queues steps + restTicks + 2 entries, so with 4 steps and 3 rests the drag lasts 9 ticks. From x
// 0 to 100 in 4 steps it moves to 25, 50, 75 and 100.
void AutoplayHands::drag(engine::Vec2 from, engine::Vec2 to, int steps, int restTicks) {
    queue_.push_back(Touch{engine::TouchPhase::Began, from});
    // With no steps the finger would lift at the end without having moved there.
    steps = std::max(steps, 1);
    for (int step = 1; step <= steps; ++step) {
        const float share = float(step) / float(steps);
        queue_.push_back(Touch{engine::TouchPhase::Moved,
                               {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}});
    }
    for (int rest = 0; rest < restTicks; ++rest) queue_.push_back(Touch{engine::TouchPhase::Moved, to});
    queue_.push_back(Touch{engine::TouchPhase::Ended, to});
}

void AutoplayHands::type(const std::string& text) {
    queue_.push_back(engine::TextEvent{text});
}

void AutoplayHands::press(engine::EditKey key) {
    queue_.push_back(engine::KeyEvent{key});
}

void AutoplayHands::tick() {
    if (queue_.empty()) return;
    engine::Director* director = engine::Director::getInstance();
    std::visit(
        [director](const auto& step) {
            using Step = std::decay_t<decltype(step)>;
            // Only a touch needs the finger's id added; text and key events are queued ready to
            // send.
            if constexpr (std::is_same_v<Step, Touch>) {
                director->queueInput(engine::TouchEvent{step.phase, kTouchId, step.at});
            } else {
                director->queueInput(step);
            }
        },
        queue_.front());
    // Removed only after the visit, which reads the front entry by reference.
    queue_.pop_front();
}
