#pragma once
// SavedChangeWatch: notices the save changes an autoplay reports as done - a
// form newly opened ("player_opens"), a story newly opened ("story_opens"),
// a new file to resume from ("now_json") - and reports each only once the
// save store says that a flush made after the change is carried out, so a
// reported change survives a kill and a power loss. It never waits: poll()
// is called once per frame on the main thread and reports what is ready.
//
// It reads the store and asks it for flushes, and writes nothing. Owned by
// the autoplay driver for the run; the store must stay open while it lives.
// A store in memory carries out no flushes; its changes are reported at once.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class SavedChangeWatch {
public:
    // `report(key, value)` hears each change once it is durable; key is the
    // save name without its prefix.
    explicit SavedChangeWatch(std::function<void(const std::string& key, const std::string& value)> report);

    // Looks for new changes and reports those whose flush is done. True when
    // a change was seen (whether or not it is reported yet).
    bool poll();
    // Changes seen but not yet reported.
    [[nodiscard]] std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        std::string key;
        std::string value;
        std::uint64_t flush;  // the store's flush count that must be completed
    };
    bool lookForChanges();
    void noteList(const char* name, std::set<std::string>& known, bool* changed);

    std::function<void(const std::string&, const std::string&)> report_;
    std::set<std::string> playerOpens_;
    std::set<std::string> storyOpens_;
    std::string nowJson_;
    std::vector<Pending> pending_;
    std::vector<Pending> seen_;  // this poll's changes, before their flush is asked for
};
