/*
 * Keeps the shown lines in one function-local deque, filled at the back and trimmed at the front.
 */
#include "scenario/StoryBacklog.h"

#include "engine/base/SingletonRegistry.h"

namespace StoryBacklog {
namespace {

std::deque<BacklogLine>& store() {
    static std::deque<BacklogLine> lines;
    return lines;
}

}  // namespace

void add(BacklogLine line) {
    engine::SingletonRegistry::add(&clear);
    std::deque<BacklogLine>& lines = store();
    lines.push_back(std::move(line));
    while (lines.size() > kCapacity) lines.pop_front();
}

const std::deque<BacklogLine>& lines() {
    return store();
}

// Uses store() alone and does not register, unlike add().
void clear() {
    store().clear();
}

}  // namespace StoryBacklog
