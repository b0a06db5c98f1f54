/*
 * Words the notice for the state the save store opened in. The overload taking a store only
 * unpacks it for the other, which picks the sentence by state and looks at the disk again where
 * the state alone doesn't give the cause: at the folder for Unavailable, at the path itself for
 * NotAFile. An empty result means there is nothing to print.
 */
#include "app/SaveStoreNotice.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device";
        case fs::file_type::socket:
            return "a socket";
        // Also takes in a path where nothing stands, such as the end of a broken link.
        default:
            return "something else";
    }
}

// Only a folder that is there and refuses writes; a missing one says nothing.
bool folderIsWritable(const std::string& savePath) {
    if (::access(fs::path(savePath).parent_path().c_str(), W_OK) == 0) return true;
    // A folder that doesn't exist gives ENOENT and so returns true; the notice then says the save
    // cannot be opened instead of blaming the folder's rights.
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

constexpr const char* kNothingSaved = "; playing in memory, nothing will be saved this session\n";

}  // namespace

std::string saveStoreNotice(engine::SaveStoreState state, const std::string& savePath,
                            const std::string& movedAsidePath, int salvagedEntries) {
    using engine::SaveStoreState;
    switch (state) {
        case SaveStoreState::Persistent:
            // A path here means a damaged save was put aside; without one the store opened
            // normally and nothing is said.
            if (movedAsidePath.empty()) return "";
            return "velmira: the save was damaged; it was kept as " + movedAsidePath + " and " +
                   std::to_string(salvagedEntries) + (salvagedEntries == 1 ? " entry was" : " entries were") +
                   " recovered into a fresh save\n";
        case SaveStoreState::ReadOnlyFile:
            return "velmira: the save " + savePath + " cannot be written" + kNothingSaved;
        case SaveStoreState::NotAFile:
            return "velmira: the save " + savePath + " is " + whatTheSaveIs(savePath) + ", not a file" +
                   kNothingSaved;
        case SaveStoreState::Unavailable:
            if (!folderIsWritable(savePath)) {
                return "velmira: the data folder " + fs::path(savePath).parent_path().string() +
                       " cannot be written" + kNothingSaved;
            }
            return "velmira: the save " + savePath + " cannot be opened" + kNothingSaved;
        case SaveStoreState::NoFolder:
            return "";
    }
    return "";
}

std::string saveStoreNotice(const engine::SaveStore& store) {
    return saveStoreNotice(store.state(), store.savePath(), store.movedAsidePath(),
                           store.salvagedEntryCount());
}

SavePathKind savePathKind(const std::string& savePath) {
    std::error_code error;
    // symlink_status() looks at the link itself, while status() below follows it. The error_code
    // overloads report failure without throwing, so a broken link simply gives not_found as its
    // type.
    const fs::file_status own = fs::symlink_status(savePath, error);
    if (own.type() != fs::file_type::symlink) return {own.type(), false, ""};
    return {fs::status(savePath, error).type(), true, fs::read_symlink(savePath, error).string()};
}

std::string whatTheSaveIs(const std::string& savePath) {
    const SavePathKind kind = savePathKind(savePath);
    if (!kind.link) return kindOf(kind.type);
    return "a link to " + kind.linkTarget + ", " + kindOf(kind.type);
}
