#include "app/autoplay/SavedChangeWatch.h"

#include <chrono>

#include "common/SaveKeys.h"
#include "engine/io/SaveStore.h"

namespace {

// A sync the disk has not finished in this long is left for a later look:
// the line then comes late, which is never wrong, only not reproducible.
constexpr std::chrono::milliseconds kLongestWait{2000};

std::string storedString(const char* name) {
    return engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(name), "");
}

}  // namespace

SavedChangeWatch::SavedChangeWatch(std::function<void(const std::string&, const std::string&)> report)
    : report_(std::move(report)),
      playerOpens_(storedString(SaveKeys::PLAYER_OPENS)),
      storyOpens_(storedString(SaveKeys::STORY_OPENS)),
      nowJson_(storedString(SaveKeys::NOW_JSON)) {}

// Polled many times a second: a save with thousands of opened entries must
// not be split whole on every look, only what was appended since.
void SavedChangeWatch::noteList(const char* name, SpaceListFollower& list, bool* changed) {
    for (std::string& entry : list.newEntries(storedString(name))) {
        pending_.push_back({name, std::move(entry), 0});
        *changed = true;
    }
}

bool SavedChangeWatch::lookForChanges() {
    bool changed = false;
    // Stories are opened before the file that plays them is recorded, and
    // forms before the stage of the new form; reporting in that order keeps
    // the lines in the order a reader expects.
    noteList(SaveKeys::STORY_OPENS, storyOpens_, &changed);
    noteList(SaveKeys::PLAYER_OPENS, playerOpens_, &changed);
    const std::string now = storedString(SaveKeys::NOW_JSON);
    if (now != nowJson_) {
        nowJson_ = now;
        // A reset empties the entry; nothing then resumes, and nothing is reported.
        if (!now.empty()) pending_.push_back({SaveKeys::NOW_JSON, now, 0});
        changed = true;
    }
    return changed;
}

bool SavedChangeWatch::poll(double now) {
    engine::SaveStore& store = engine::SaveStore::getInstance();
    const std::size_t earlier = pending_.size();
    const bool changed = lookForChanges();
    if (pending_.size() > earlier) {
        // The game asks for its own flushes, but one asked for now is
        // certain to come after every change seen, whoever wrote it.
        store.flush();
        const std::uint64_t flush = store.requestedFlushCount();
        for (std::size_t i = earlier; i < pending_.size(); ++i) {
            pending_[i].flush = flush;
            pending_[i].seenAt = now;
        }
    }
    const auto due = [now](const Pending& change) { return change.seenAt + kReportDelay <= now; };
    if (!pending_.empty() && due(pending_.front()) && pending_.front().flush > store.completedFlushCount()) {
        store.waitForFlushes(kLongestWait);
    }
    report(due);
    return changed;
}

void SavedChangeWatch::reportDone() {
    report([](const Pending&) { return true; });
}

void SavedChangeWatch::report(const std::function<bool(const Pending&)>& due) {
    const std::uint64_t done = engine::SaveStore::getInstance().completedFlushCount();
    std::size_t reported = 0;
    while (reported < pending_.size() && due(pending_[reported]) && pending_[reported].flush <= done) {
        report_(pending_[reported].key, pending_[reported].value);
        ++reported;
    }
    pending_.erase(pending_.begin(), pending_.begin() + long(reported));
}
