#pragma once
// TalkBox: the talk bubble a mob or a boss shows over its head - a single
// line of text on a nine-slice box with a small tail towards the speaker -
// and the choice of the line from the unit's model.
//
// Class-level helpers only; the speaking unit owns the bubble as its child
// and keeps the pointer (EnemyBase, BossBase). Missing pictures or fonts
// make build() return null, so the unit simply says nothing.
#include <string>

namespace engine {
class Node;
class Scale9Sprite;
}  // namespace engine
class UnitBase;

class TalkBox {
public:
    static constexpr const char* kFont = "fonts/MTLmr3m.ttf";
    static constexpr float kFontSize = 20;
    static constexpr const char* kBoxImage = "res/Stage/GUI/talkbox_bg.png";
    static constexpr int kRightTailTag = 102;
    static constexpr int kLeftTailTag = 101;
    // Seconds a line stays up, and the quiet after it (and between rolls).
    static constexpr float kShowSeconds = 5;
    static constexpr float kQuietSeconds = 3;
    // Height of the bubble's centre above the speaker's feet.
    static constexpr float kHeight = 150;

    // The bubble for line: the text at the centre of a box 1.1 times its
    // size, both tails hidden. Null when the label or the box cannot be made.
    [[nodiscard]] static engine::Scale9Sprite* build(const std::string& line);
    // Puts the bubble on the side of the speaker nearer the middle of the
    // screen with the tail towards the speaker, and undoes the speaker's
    // mirroring so the text reads normally. Call every frame.
    // Moves a placed bubble sideways so that it lies inside the screen's width.
    static void keepOnScreen(engine::Node* box, const UnitBase& speaker);
    static void place(engine::Node* box, const UnitBase& speaker);
    // A line from the member ("idle_ments" or "die_ments") of the speaker's
    // model as the enemy manager holds it: one element at random; "" when
    // there is none or it is not a string.
    [[nodiscard]] static std::string chooseLine(int modelId, const char* member);

    // The bubble bookkeeping mobs and bosses share, on the speaker's own
    // `box` and `timer` fields. show: adds a bubble with line to speaker and
    // sets the timer to kShowSeconds (nothing when it cannot be made).
    static void show(engine::Node& speaker, engine::Scale9Sprite*& box, float& timer,
                     const std::string& line);
    static void remove(engine::Scale9Sprite*& box);
    // Replaces any bubble by one of the speaker's dying lines.
    static void showDying(UnitBase& speaker, engine::Scale9Sprite*& box, float& timer);
    // The idle-talk step: once the timer has run out, a shown bubble goes
    // (then kQuietSeconds of quiet); otherwise, when mayTalk, a 10 % roll
    // says an idle line (a failed roll waits kQuietSeconds, a roll without a
    // usable line repeats next frame); when not mayTalk, nothing happens.
    static void idleStep(UnitBase& speaker, engine::Scale9Sprite*& box, float& timer, bool mayTalk, float dt);
};
