#pragma once
// WindowPlacementFile: the window's size and fullscreen state, kept in the
// data folder between runs as "window.json":
//   {"fullscreen": false, "height": 667, "width": 375}
// A missing, unreadable or hand-broken file, or a member out of range, gives
// the fallback for that member: the window always opens somewhere sensible.
#include <string>

#include "engine/core/RunOptions.h"

namespace WindowPlacementFile {

inline constexpr const char* kFileName = "window.json";
// Sides outside this range (in points) are not taken from the file.
inline constexpr int kSmallestSide = 160;
inline constexpr int kLargestSide = 16384;

[[nodiscard]] engine::WindowPlacement read(const std::string& path, const engine::WindowPlacement& fallback);
// False when the file could not be written (the old one stays).
bool write(const std::string& path, const engine::WindowPlacement& placement);

}  // namespace WindowPlacementFile
