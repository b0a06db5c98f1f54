/*
 * Saves a share as a picture copy and a text file whose names differ only in extension. The
 * picture is read in full before either file is written, so an unreadable one leaves neither file
 * behind. Each failure comes back as an empty name.
 */
#include "platform/desktop/ShareFolder.h"

#include <cstdio>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"

namespace {

std::string extensionOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "a.b/pic" the dot is at 1 and the slash
    // at 3, so the answer is "".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

}  // namespace

namespace ShareFolder {

std::string write(const std::string& prefix, int serial, const std::string& description,
                  const std::string& imagePath) {
    auto& files = engine::FileUtils::getInstance();
    if (files.getWritablePath().empty() || !files.createDirectory(kFolder)) return "";
    const std::vector<std::uint8_t> picture = files.getDataFromFile(imagePath);
    if (picture.empty()) return "";

    const engine::CalendarDate now = engine::Clock::localDate();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    const std::string name = prefix + "_" + stamp + "_" + std::to_string(serial);
    const std::string base = std::string(kFolder) + name;
    const std::string text = description + "picture: " + name + extensionOf(imagePath) + "\n";
    // The string only carries bytes here; built from iterators, it keeps zero bytes that a C
    // string would stop at.
    if (!files.writeStringToFile(std::string(picture.begin(), picture.end()),
                                 base + extensionOf(imagePath)) ||
        !files.writeStringToFile(text, base + ".txt")) {
        return "";
    }
    return name;
}

}  // namespace ShareFolder
