#pragma once
// StoryBacklog: the story lines shown since the program started, across
// scenes, oldest first, as they were shown (markers replaced): the speaker's
// name (empty when the name plate was hidden) and the face picture's path
// (empty without a face). It holds the last kCapacity lines; older ones are
// dropped. Lives for the program's run and empties with the singleton
// registry. Main thread only.
#include <cstddef>
#include <deque>
#include <string>

struct BacklogLine {
    std::string name;
    std::string face;
    std::string text;
    friend bool operator==(const BacklogLine&, const BacklogLine&) = default;
};

namespace StoryBacklog {

inline constexpr std::size_t kCapacity = 300;

void add(BacklogLine line);
[[nodiscard]] const std::deque<BacklogLine>& lines();
void clear();

}  // namespace StoryBacklog
