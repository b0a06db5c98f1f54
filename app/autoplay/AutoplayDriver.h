#pragma once
// AutoplayDriver: plays the game as a player would, one tick of the run loop
// at a time (RunOptions::onTick), only by touching what is on screen and
// typing into the name fields. She uses none of the story's own controls
// (backlog, auto, skip), except skip in the second playthrough that
// --skip-read asks for. It reads the running scene and the game's
// scores to decide - which screen runs, what a node is, where a mob walks -
// and changes nothing but through its hands (AutoplayHands).
//
// Each screen has its own way of play: the title is tapped to start or go on
// (never reset, never skipping the prologue or the tutorial); stories are
// read on by taps; the names are typed; the tutorial's talk is read and its
// marks followed; a stage is played by hunting the mobs the goal prefers
// (AutoplayGoal), touched where no other mob or button takes the touch
// (MobReach), fighting a boss when beating it suits the goal, picking up
// drops, using held items that help (scrolling the item list to reach
// them), watching the rewarded video for a fever when a fever helps the
// goal, and sharing once when the game offers it; dialogs are answered; the
// ending is confirmed. The careless player (AutoplayPlayer) plays the same
// screens but hunts whatever is nearest and uses every item as it comes.
// Every boss she hits is reported as fought, and as beaten at its last death.
//
// She looks and acts once every kTicksPerLook ticks. So that one seed plays
// the same on every run, whatever the machine's speed, nothing she does
// follows another thread's timing: a picture the game saves in the
// background is waited for on the tick it starts, and saved changes are
// reported a fixed game time after they are seen (SavedChangeWatch).
//
// What happens is told through an AutoplayReport; the run ends (the Director
// is asked to end) once the `until` point is reached, or when nothing has
// moved on for kStuckSeconds of game time, with a screenshot. Owned by
// main() for the length of the run; main thread only; the clock (may be
// null) must outlive it.
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/LayoutReport.h"
#include "app/autoplay/AutoplayGoal.h"
#include "app/autoplay/AutoplayHands.h"
#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/SavedChangeWatch.h"
#include "app/autoplay/ScreenWatch.h"
#include "engine/base/RefPtr.h"

class BossBase;
class RunClock;
#include "units/UnitBase.h"
namespace engine {
class ListView;
class Node;
}  // namespace engine

struct AutoplaySettings {
    AutoplayGoal goal;
    AutoplayPlayer player = AutoplayPlayer::Route;
    long seed = 0;
    std::optional<double> speed;  // game seconds per real second; none: as fast as it can
    std::string until = "ending";
    std::string shotsDir;         // empty: no shots
    std::string summaryJson;      // empty: no file
    bool decodePictures = false;  // decode pictures as they load even though frames are not drawn
    bool skipRead = false;        // after the ending, a second playthrough with skipping on
    std::string dataDir;          // where the stuck screenshot goes without shotsDir
    bool headless = true;         // headless, frames are not drawn (shots draw their own)
    bool layoutCheck = false;     // check the layout of every screen she sees (app/LayoutReport.h)
};

class AutoplayDriver {
public:
    // A state with no progress (a screen not seen before in this run, a
    // clear, a saved change) for this long is stuck. Screens seen before do
    // not count, so that going round the same screens (a menu, a replay,
    // back) is stuck too.
    static constexpr double kStuckSeconds = 20 * 60;
    static constexpr int kStuckExitCode = 3;
    // She looks at the screen (and acts) once in this many ticks; her hands
    // deliver a gesture's steps on every tick.
    static constexpr int kTicksPerLook = 4;

    AutoplayDriver(AutoplaySettings settings, RunClock* clock);

    // The run moved on by `seconds` of game time.
    void tick(double seconds);
    // Prints the summary (and writes its file); returns the program's exit code.
    int finish();

private:
    void observe();
    void noteScreen(const ScreenWatch::Screen& screen);
    void noteStage(const std::string& path);
    void noteClear();
    void progress() { lastProgress_ = time_; }
    void checkStuck();
    void stop(int exitCode);
    void keepPace();
    void checkLayoutSoon();
    void checkLayoutWhenDue();

    void act();
    bool answerOverlays(engine::Node* layer);
    void playTitle();
    void playStory(engine::Node* layer);
    void playNameInput(engine::Node* layer);
    void playStage(engine::Node* layer);
    bool followTutorial(engine::Node* layer);
    bool closeStrayMenu(engine::Node* main);
    bool playItemDialog(engine::Node* dialog);
    bool huntMob();
    bool huntNearest();
    void watchBosses();
    [[nodiscard]] bool reachItemCell(engine::ListView* list, engine::Node* cell);
    bool wantsItem(int itemId) const;
    [[nodiscard]] double routeProgress() const;
    void tapNode(engine::Node* node);
    void wait(double seconds) { nextActionAt_ = time_ + seconds; }

    AutoplaySettings settings_;
    RunClock* clock_;
    AutoplayHands hands_;
    AutoplayReport report_;
    SavedChangeWatch saved_;
    ScreenWatch screens_;
    ScreenWatch::Screen lastScreen_;
    ScreenWatch::Screen look_;  // this look's screen, shared by what she sees and what she does
    std::string lastOverlay_;

    double time_ = 0;
    long ticks_ = 0;
    double nextActionAt_ = 0;
    double lastProgress_ = 0;
    std::set<std::string> seenScreens_;  // scene name and file of every screen so far
    bool stopped_ = false;
    int exitCode_ = 0;
    double realStart_ = 0;

    // The stage being played.
    std::string stagePath_;
    double stageStartedAt_ = 0;
    bool clearing_ = false;
    int stageModel_ = 0;
    bool videoWatchedThisStage_ = false;
    // Held, so that a mob freed after her hunt and a new one made at its
    // address are never taken for each other.
    engine::RefPtr<UnitBase> target_;
    double targetSince_ = 0;
    // The bosses met on this stage, each with the hit points and lives it
    // had when first seen, so that her first landed hit marks it fought.
    struct WatchedBoss {
        engine::RefPtr<UnitBase> unit;
        float hp;
        int lives;
        bool fought = false;
    };
    std::vector<WatchedBoss> bosses_;
    // Every stage of the route up to the deciding clear, with its target.
    std::vector<std::pair<std::string, int>> routeTargets_;
    int itemScrolls_ = 0;  // drags of the item list since she last used or closed it
    // What she held when she last gave up on reaching a wanted cell: she
    // does not open the item dialog again for the same holdings.
    std::optional<std::list<int>> heldWhenGivenUp_;
    double lastWantedMobAt_ = 0;
    int itemToConfirm_ = 0;
    bool sharePending_ = false;
    bool endingSeen_ = false;
    bool secondPlaythrough_ = false;
    std::size_t skippedBefore_ = 0;
    int nameStep_ = 0;

    // With --layout-check: the screen or overlay waiting to be checked once
    // what opens it has settled, and when.
    LayoutReport layout_;
    double layoutCheckAt_ = -1;
};
