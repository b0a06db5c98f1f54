#pragma once
// GameApplication: how progress is kept in the SaveStore - the save
// accessors every subsystem calls. Only class-level operations; there is no
// instance (the application object the program runs is
// GameApplicationObject, in the top layer: app/GameApplicationObject.h).
//
// The accessors of the stage in progress, the share bookkeeping, the scenario
// flag registry, the stored options and the three resets use
// SaveStore::getInstance() on the main thread, never fail visibly (a missing
// or broken entry reads as its default) and write each value at once;
// "flushes" below means the write is also made durable against power loss.
// Keys are built by SaveKeys. They live here, in the lowest game layer, so
// that every subsystem can reach them; they are defined beside this header.
#include <map>
#include <string>

#include "common/DialogTemplete.h"
#include "engine/io/Json.h"

class GameApplication {
public:
    using JsonMap = std::map<std::string, engine::Json>;

    // The view's design resolution (portrait, fixed width).
    static constexpr float kDesignWidth = 750;
    static constexpr float kDesignHeight = 1334;

    GameApplication() = delete;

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
