#pragma once
// SaveStoreNotice: the one line the program prints on standard error about
// the save store it opened, so that a player is never left to find out later
// that nothing was saved, or that a damaged save was put aside: the save was
// salvaged, cannot be written, is not a file, or could not be opened.
#include <filesystem>
#include <string>

#include "engine/io/SaveStore.h"

// The line (ending in a line feed), or "" when there is nothing to tell.
[[nodiscard]] std::string saveStoreNotice(engine::SaveStoreState state, const std::string& savePath,
                                          const std::string& movedAsidePath, int salvagedEntries);
[[nodiscard]] std::string saveStoreNotice(const engine::SaveStore& store);
// What stands at the save's path when it is not a file, as a phrase: "a
// folder", "a named pipe", "a device", "a socket", or, through a link,
// "a link to /dev/null, a device".
[[nodiscard]] std::string whatTheSaveIs(const std::string& savePath);

// The same, as parts for a phrase in another language: the type of what
// stands there (through a link, of what the link leads to) and, for a link,
// where it points ("" otherwise).
struct SavePathKind {
    std::filesystem::file_type type = std::filesystem::file_type::none;
    bool link = false;
    std::string linkTarget;
};
[[nodiscard]] SavePathKind savePathKind(const std::string& savePath);
