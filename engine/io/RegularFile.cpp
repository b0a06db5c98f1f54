/*
 * Reads or checks a file and sorts each outcome into a FileReadStatus. Both entry points share the
 * same two rules: one maps errno from a failed open or stat, the other judges the file's type and
 * size. readRegularFile applies the second to the descriptor it has opened, so the file judged is
 * the file read, while checkRegularFile looks only at the path.
 */
#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

FileReadStatus statusOfOpenError(int error) {
    switch (error) {
        case ENOENT:
        // Part of the path is not a folder, so nothing can exist by that name.
        case ENOTDIR:
            return FileReadStatus::Missing;
        case ELOOP:
            return FileReadStatus::LinkLoop;
        case EISDIR:
        case ENXIO:  // a socket, or a FIFO with no writer on some systems
            return FileReadStatus::NotRegular;
        default:
            return FileReadStatus::Failed;
    }
}

FileReadStatus statusOfStat(const struct stat& info, std::uintmax_t maxBytes) {
    // Type comes before size, because st_size is a byte length only for some kinds of file. A file
    // of exactly maxBytes passes.
    if (!S_ISREG(info.st_mode)) return FileReadStatus::NotRegular;
    if (info.st_size < 0 || std::uintmax_t(info.st_size) > maxBytes) return FileReadStatus::TooLarge;
    return FileReadStatus::Read;
}

std::string sizeText(std::uintmax_t bytes) {
    // Whole mebibytes are shortened: 67108864 gives "64 MiB", 1500 gives "1500 bytes".
    if (bytes % (std::uintmax_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

FileReadStatus readRegularFile(const std::string& path, std::string& out, std::uintmax_t maxBytes) {
    out.clear();
    if (path.empty()) return FileReadStatus::Missing;
    // Non-blocking, so opening a FIFO returns at once; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return statusOfOpenError(errno);
    struct stat info {};
    FileReadStatus status = ::fstat(fd, &info) == 0 ? statusOfStat(info, maxBytes) : FileReadStatus::Failed;
    if (status == FileReadStatus::Read) {
        out.reserve(std::size_t(info.st_size));
        char buffer[64 * 1024];
        // Read to the end rather than to the size seen: the file may have
        // grown since, and it must not grow past the bound.
        while (true) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) {
                status = FileReadStatus::Failed;
                break;
            }
            if (n == 0) break;
            // Checked before appending, so `out` never holds more than maxBytes.
            if (out.size() + std::size_t(n) > maxBytes) {
                status = FileReadStatus::TooLarge;
                break;
            }
            out.append(buffer, std::size_t(n));
        }
    }
    ::close(fd);
    // Swapping with a temporary also frees the memory reserved above, which clear() would normally
    // keep.
    if (status != FileReadStatus::Read) std::string().swap(out);
    return status;
}

FileReadStatus checkRegularFile(const std::string& path, std::uintmax_t maxBytes) {
    if (path.empty()) return FileReadStatus::Missing;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return statusOfOpenError(errno);
    return statusOfStat(info, maxBytes);
}

std::string describeFileReadStatus(FileReadStatus status, std::uintmax_t maxBytes) {
    switch (status) {
        case FileReadStatus::Read:
            return "";
        case FileReadStatus::Missing:
            return "does not exist";
        case FileReadStatus::LinkLoop:
            return "is a loop of symbolic links";
        case FileReadStatus::NotRegular:
            return "is not a regular file (a folder, FIFO, device or socket)";
        case FileReadStatus::TooLarge:
            return "is larger than the " + sizeText(maxBytes) + " a content file may hold";
        case FileReadStatus::Failed:
            return "cannot be read";
    }
    return "cannot be read";
}

}  // namespace engine
