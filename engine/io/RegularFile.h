#pragma once
// readRegularFile: reads a whole content file, but only a regular file (a
// symbolic link to one is followed) no larger than a bound. A FIFO, a
// device, a socket or a folder is refused at once without blocking, a
// symbolic-link loop is refused, and a file above the bound is refused before
// any of it is read, so no content path can hang the program or fill its
// memory. Plain functions; any thread; nothing throws.
#include <cstdint>
#include <string>

namespace engine {

// The largest content file (JSON, picture, font, sound, text) that is read:
// 64 MiB, about ten times the largest font the game ships.
inline constexpr std::uintmax_t kMaxContentFileBytes = std::uintmax_t(64) << 20;

enum class FileReadStatus {
    Read,        // the whole file is in `out`
    Missing,     // nothing by that name (or a folder on the way is missing)
    LinkLoop,    // symbolic links that lead to each other
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // more than the bound
    Failed,      // could not be opened or read (permissions, I/O)
};

// Reads the file at `path` into `out` (replacing it). On any status but Read
// `out` is left empty.
FileReadStatus readRegularFile(const std::string& path, std::string& out,
                               std::uintmax_t maxBytes = kMaxContentFileBytes);

// Whether `path` names a regular file (links followed) no larger than the
// bound, for readers that open the path themselves (fonts, sounds). It looks
// without opening, so it never blocks.
FileReadStatus checkRegularFile(const std::string& path, std::uintmax_t maxBytes = kMaxContentFileBytes);

// A phrase for messages that follow a path: "is not a regular file (a
// folder, FIFO or device)", "is larger than 64 MiB", ...; "" for Read.
std::string describeFileReadStatus(FileReadStatus status, std::uintmax_t maxBytes = kMaxContentFileBytes);

}  // namespace engine
