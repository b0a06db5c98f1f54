#pragma once
// Album and credits fixtures: files written under the test's writable folder,
// which is searched before the shipped content, so a test shows a list of its
// own in place of the game's.
#include <string>

#include "engine/io/FileUtils.h"

inline void writeContentFile(const std::string& writable, const std::string& path, const std::string& text) {
    auto& files = engine::FileUtils::getInstance();
    files.createDirectory(writable + path.substr(0, path.rfind('/')));
    files.writeStringToFile(text, writable + path);
}
