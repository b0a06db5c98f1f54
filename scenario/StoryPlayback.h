#pragma once
// StoryPlayback: auto mode and skipping on a story scene.
//
// The two modes are the player's and carry over from one story scene to the
// next (they empty with the singleton registry): auto mode goes on by itself
// once a line is fully shown, after a wait that grows with the line's length
// (the auto speed setting); skipping (its toggle, or Control held) shows a
// read line at once and goes on after kSkipSeconds. Skipping stops, its
// toggle switched off, at the first line not read yet (in an album replay
// every line counts as read) and at anything waiting for a decision. Both
// wait while something waits for a decision, the backlog is open or the
// scene is not yet the one shown (a tap could not reach it either), and go
// on after it; neither touches a step that waits on a delay of its own.
//
// The story scene owns one for its script and calls update() every frame
// after the script's own update. Main thread only.
#include <cstddef>

class ScriptManager;

class StoryPlayback {
public:
    static constexpr float kSkipSeconds = 0.06f;

    // The player's modes.
    [[nodiscard]] static bool isAutoOn();
    static void setAutoOn(bool on);
    [[nodiscard]] static bool isSkipOn();
    static void setSkipOn(bool on);
    // Lines skipped since the program started (autoplay reports them).
    [[nodiscard]] static std::size_t skippedLines();

    explicit StoryPlayback(ScriptManager& script) : script_(script) {}

    enum class Hold { None, Paused, Decision };
    // One frame: `hold` says what, if anything, the scene waits on now:
    // Paused (the backlog is open, or the scene is still coming in) only
    // waits; Decision also ends skipping.
    void update(float dt, Hold hold);

    // Whether the line now shown counts as read for skipping.
    [[nodiscard]] bool currentLineRead() const;

private:
    void goOn();

    ScriptManager& script_;
    int step_ = -1;
    bool read_ = false;
    float waited_ = 0;
    float autoWait_ = -1;  // below 0: not known yet for this line
};
