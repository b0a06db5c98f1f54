#pragma once
// GameApplication: the application object, and the owner of how progress is
// kept in the SaveStore.
//
// The program creates one instance for the whole process and runs it
// (engine::Application::run opens the window first); it configures the view
// and the search paths, reaches the outside services in a fixed order,
// applies the stored sound options and runs the first scene (launch), and
// reacts to the app going to the background and returning.
//
// Every other operation is class-level and needs no instance: the accessors
// of the stage in progress, the share bookkeeping, the scenario flag registry,
// the stored options and the three resets. They use SaveStore::getInstance()
// on the main thread, never fail visibly (a missing or broken entry reads as
// its default) and write each value at once; "flushes" below means the write
// is also made durable against power loss. Keys are built by SaveKeys.
//
// The class is declared here, in the lowest game layer, so that every
// subsystem can reach the class-level operations; they are defined beside
// this header. The engine callbacks and applyStoredSoundOptions are defined in
// app/GameApplication.cpp, the top layer, because the launch reaches the
// first scene, the outside services and the managers: only the program
// creates an instance or calls them.
#include <map>
#include <string>

#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "common/DialogTemplete.h"

class GameApplication : public engine::Application {
public:
    using JsonMap = std::map<std::string, engine::Json>;

    // The view's design resolution (portrait, fixed width) and frame interval.
    static constexpr float kDesignWidth = 750;
    static constexpr float kDesignHeight = 1334;
    static constexpr double kFrameInterval = 1.0 / 60.0;

    GameApplication() = default;
    ~GameApplication() override = default;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // ---- engine callbacks ----
    // The launch sequence: frame interval, design resolution, search paths
    // (the writable folder, "res", "json", "LocalizeString"), the photo-share
    // plugin, the strings table, the rewarded-video kit, the player and item
    // managers, the stored sound options, then the first scene without a
    // transition. Always true.
    // REQUIRES: FileUtils' writable folder and resource root are set.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; nothing is saved and audio is not paused.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop; when main play is running, also catches up on
    // the fever and the mobs owed for the time away and shows an interstitial
    // ad, unless the game itself sent the player out (then only that block is
    // cleared).
    void applicationWillEnterForeground() override;
    // Applies the stored options: a "bgm_onoff" or "se_onoff" that is the bool
    // false turns that sound off; any other value, or none, leaves it on.
    static void applyStoredSoundOptions();

    // ---- the stage in progress ----
    // Records the stage or scenario file in play, and forgets a stored
    // evolution (it belonged to the file in play before); flushes.
    static void updateNowPlayJson(const std::string& path);
    static void setStagingMobs(const std::string& list);
    // "" when none is stored.
    [[nodiscard]] static std::string getStagingMobs();
    // Stores the object as compact JSON text; flushes.
    static void setStagingBossJson(JsonMap object);
    // The stored object ({} when none is stored); the null value when the
    // stored text is not valid JSON.
    [[nodiscard]] static engine::Json getStagingBossJson();
    static void setLastMobGenTime(int secondsSinceEpoch);
    [[nodiscard]] static int getLastMobGenTime();
    // The evolution a clear hands over to, kept until the clear scenario
    // starts (updateNowPlayJson forgets it), so that a close in between
    // comes back to it; flushes.
    static void setStagingEvolution(int currentModelId, int targetModelId, const std::string& clearScript);
    // The stored object; the null value when none is stored or the text is
    // not valid JSON.
    [[nodiscard]] static engine::Json getStagingEvolution();
    // Flushes.
    static void setLastFeverTime(int secondsSinceEpoch);
    [[nodiscard]] static int getLastFeverTime();

    // ---- stage-share presents (only the kind "stage" has them) ----
    // True when no present was earned on today's local date: false for any
    // other kind, and false while the stored time lies in the future; true
    // for a stored time before the epoch.
    [[nodiscard]] static bool checkTodaySharedNotYet(std::string kind);
    // Stamps now for "stage"; other kinds are ignored.
    static void setTodayShared(std::string kind);
    static void setLeftSharePresentCnt(std::string kind, int count);
    // 10 when none is stored.
    [[nodiscard]] static int getLeftSharePresentCnt(std::string kind);

    // ---- one-off share records and the scenario flag registry ----
    // Appends the name to the shared list (no duplicate check); "" does nothing.
    static void addSharedFlag(std::string name);
    // True when the shared list holds exactly this name; false for "".
    [[nodiscard]] static bool checkSharedFlag(std::string name);
    // Appends the name to the used-flag list unless it is already there; a
    // name isScenarioFlagName refuses ("", a space, a save entry's name) does
    // nothing. The flag's value is written by the scenario command.
    static void addUsedFlag(const std::string& name);

    // ---- stored options ----
    // The members of the stored option object; empty when none is stored or
    // the text is not a JSON object.
    [[nodiscard]] static JsonMap getOptionSettingJson();
    // Flushes.
    static void setOptionSettingJson(JsonMap options);

    // ---- resets: each deletes its keys in one store transaction, so a crash
    // leaves all of them or none, and ends with a flush ----
    // The title screen's reset: names, scores, the stage in progress, the last
    // fever and every scenario flag. Albums, items, share records and options stay.
    static void resetData();
    // After the ending: scores, the stage in progress, every scenario flag and
    // the stage-share records. Names, last fever, albums, items, the shared
    // list and options stay.
    static void endingReset();
    // Development only: albums, item holdings and every share record; the
    // holdings in memory are read again afterwards (ItemHoldingsHook).
    static void debugReset();

    // ---- dialog templates ----
    // The look every screen uses for its dialogs: 0 (and any value other than
    // 1 and 2) an image OK button, 1 the network retry question, 2 image
    // confirm and cancel buttons.
    [[nodiscard]] static JsonMap getTempleteJSON(exDialog::eTemplete templete);
};
