#pragma once
// SavedChangeWatch: notices the save changes an autoplay reports as done - a
// form newly opened ("player_opens"), a story newly opened ("story_opens"),
// a new file to resume from ("now_json") - and reports each only once the
// save store says that a flush made after the change is carried out, so a
// reported change survives a kill and a power loss.
//
// A change is reported kReportDelay seconds of game time after it was seen,
// never by when the store's worker thread happened to finish, so that a run
// played again with the same seed prints the same lines at the same times.
// The flush has almost always long finished by then; when it has not, poll()
// waits for it (a disk sync, briefly). poll() is called on the main thread.
//
// It reads the store and asks it for flushes, and writes nothing. Owned by
// the autoplay driver for the run; the store must stay open while it lives.
// A store in memory carries out no flushes; its changes are reported at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/SpaceListFollower.h"

class SavedChangeWatch {
public:
    // `report(key, value)` hears each change once it is durable; key is the
    // save name without its prefix.
    explicit SavedChangeWatch(std::function<void(const std::string& key, const std::string& value)> report);

    static constexpr double kReportDelay = 2;

    // Looks for new changes at game time `now` and reports those seen
    // kReportDelay ago or earlier, once their flush is done. True when a
    // change was seen (whether or not it is reported yet).
    bool poll(double now);
    // Reports every change still pending, as far as its flush is done: at the
    // end of a run, once the store has been given time to finish.
    void reportDone();

private:
    struct Pending {
        std::string key;
        std::string value;
        std::uint64_t flush;  // the store's flush count that must be completed
        double seenAt = 0;    // game time
    };
    bool lookForChanges();
    // Reports, in order, the pending changes that `due` accepts and whose flush is done.
    void report(const std::function<bool(const Pending&)>& due);
    void noteList(const char* name, SpaceListFollower& list, bool* changed);

    std::function<void(const std::string&, const std::string&)> report_;
    SpaceListFollower playerOpens_;
    SpaceListFollower storyOpens_;
    std::string nowJson_;
    std::vector<Pending> pending_;
};
