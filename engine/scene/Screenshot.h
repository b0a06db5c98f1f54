#pragma once
// Screenshot: the running scene (with a transition, as it shows now) drawn
// off-screen at one pixel per design point and written as a PNG file.
#include <string>

namespace engine {

// Writes the file (absolute, or relative to the writable folder) before it
// returns. False when there is no renderer, no running scene, or the file
// cannot be written.
bool saveScreenshot(const std::string& path);

// The same, with a relative path meaning the current folder, as a path given
// on a command line or in a script means it.
bool saveScreenshotInCurrentFolder(const std::string& path);

}  // namespace engine
