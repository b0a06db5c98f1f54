#include "app/autoplay/SpaceListFollower.h"

SpaceListFollower::SpaceListFollower(const std::string& text) : last_(text) {
    addEntries(text, 0, nullptr);
}

std::vector<std::string> SpaceListFollower::newEntries(const std::string& text) {
    std::vector<std::string> fresh;
    if (text == last_) return fresh;
    // Appending keeps the old text as the start and a space right after it;
    // anything else (the last entry grown, an entry removed) is read whole.
    const bool appended = text.size() > last_.size() && text.compare(0, last_.size(), last_) == 0 &&
                          (last_.empty() || text[last_.size()] == ' ');
    addEntries(text, appended ? last_.size() : 0, &fresh);
    last_ = text;
    return fresh;
}

void SpaceListFollower::addEntries(const std::string& text, std::size_t from,
                                   std::vector<std::string>* fresh) {
    while (from < text.size()) {
        std::size_t end = text.find(' ', from);
        if (end == std::string::npos) end = text.size();
        if (end > from) {
            std::string entry = text.substr(from, end - from);
            if (known_.insert(entry).second && fresh) fresh->push_back(std::move(entry));
        }
        from = end + 1;
    }
}
