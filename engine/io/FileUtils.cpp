/*
 * Turns file names into paths and reads, writes and removes what they name. Reads go through
 * fullPathForFilename, which tries the search folders in order and the resource root; writes and
 * removals go through writeTarget, which puts relative names under the writable folder. An empty
 * path means "no such target" throughout, and callers test for it. mutex_ guards the stored
 * settings only, not the file operations, and the methods that need several settings fetch them
 * through getters that lock for themselves.
 */
#include "engine/io/FileUtils.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/base/SingletonRegistry.h"
#include "engine/io/RegularFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Guards the instance pointer; the settings inside the object have their own mutex_.
std::mutex instanceMutex;
FileUtils* instance = nullptr;

// Gives every folder one spelling, normalised and ending in a slash, so that folders can be
// compared as strings: "/a/./b" becomes "/a/b/". The work is on the text alone; symbolic links are
// not resolved.
std::string asFolder(const fs::path& path) {
    std::string text = path.lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

std::string absoluteFolder(const std::string& path, const std::string& base) {
    fs::path p(path);
    if (p.is_relative()) {
        std::error_code ignored;
        // An empty base stands for the current directory at the time of the call.
        p = (base.empty() ? fs::current_path(ignored) : fs::path(base)) / p;
    }
    return asFolder(p);
}

// The normalised relative name, or empty when ".." would leave the folder it
// is joined to (or the name is not relative at all).
fs::path containedRelative(const std::string& name) {
    const fs::path normal = fs::path(name).lexically_normal();
    if (normal.empty() || normal.is_absolute()) return {};
    // Normalising leaves ".." only at the front of a relative path, so the first part is enough to
    // check: "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused.
    const auto first = *normal.begin();
    if (first == "..") return {};
    return normal;
}

bool readWhole(const std::string& path, std::string& out) {
    return readRegularFile(path, out) == FileReadStatus::Read;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new FileUtils();
        SingletonRegistry::add(&FileUtils::destroyInstance);
    }
    return *instance;
}

void FileUtils::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

void FileUtils::setResourceRoot(const std::string& folder) {
    std::lock_guard lock(mutex_);
    // Made absolute now, so a later change of the current directory does not move the root. While
    // no root is set, getResourceRoot uses the current directory of each call.
    resourceRoot_ = absoluteFolder(folder, "");
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard lock(mutex_);
    return resourceRoot_.empty() ? absoluteFolder(".", "") : resourceRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(mutex_);
    // Stored as given and resolved at each lookup, so relative paths follow a later change of the
    // resource root.
    searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(mutex_);
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

bool FileUtils::removeSearchPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Compares the text as it was added: "hd/" does not remove "hd". Every duplicate goes.
    return std::erase(searchPaths_, path) > 0;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    // Returns the resolved folders, resource root included, not the strings that were added.
    return lookupFolders();
}

std::vector<std::string> FileUtils::lookupFolders() const {
    // Fetched before the lock, since getResourceRoot takes mutex_ itself.
    const std::string root = getResourceRoot();
    std::lock_guard lock(mutex_);
    std::vector<std::string> folders;
    for (const std::string& path : searchPaths_) {
        if (path.empty()) continue;
        folders.push_back(absoluteFolder(path, root));
    }
    bool rootListed = false;
    for (const std::string& folder : folders) rootListed |= folder == root;
    // The root comes last unless a search path already names it, in which case it keeps that
    // place. With root "/app/" and paths "" and "hd", the result is "/app/hd/", "/app/".
    if (!rootListed) folders.push_back(root);
    return folders;
}

bool FileUtils::setWritablePath(const std::string& folder) {
    if (folder.empty()) return false;
    const std::string absolute = absoluteFolder(folder, "");
    std::error_code error;
    fs::create_directories(absolute, error);
    // This check decides, not the error from creating, so a folder that already exists is
    // accepted. On failure the previous writable path stays.
    if (!fs::is_directory(absolute, error)) return false;
    std::lock_guard lock(mutex_);
    writablePath_ = absolute;
    return true;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

std::string FileUtils::defaultWritablePath(const std::string& appName) {
    // A relative XDG_DATA_HOME is ignored. With HOME "/h" and the name "game" the fallback is
    // "/h/.local/share/game/"; with neither variable usable the result is empty.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && fs::path(dataHome).is_absolute()) {
        return asFolder(fs::path(dataHome) / appName);
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return asFolder(fs::path(home) / ".local" / "share" / appName);
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    // Absolute names come back unchanged and unchecked, so a non-empty result does not prove that
    // the file exists.
    if (fs::path(filename).is_absolute()) return filename;
    const fs::path relative = containedRelative(filename);
    if (relative.empty()) return {};
    for (const std::string& folder : lookupFolders()) {
        const fs::path candidate = fs::path(folder) / relative;
        std::error_code error;
        // The first folder with a match wins, and a directory counts as a match too.
        if (fs::exists(candidate, error)) return candidate.string();
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool FileUtils::isDirectoryExist(const std::string& dirPath) const {
    const std::string path = fullPathForFilename(dirPath);
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string content;
    // A failed read and an empty file both give an empty result; callers that must tell them apart
    // need isFileExist.
    if (!readWhole(fullPathForFilename(filename), content)) return {};
    return content;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string content;
    if (!readWhole(fullPathForFilename(filename), content)) return {};
    return std::vector<std::uint8_t>(content.begin(), content.end());
}

std::string FileUtils::writeTarget(const std::string& path) const {
    if (path.empty()) return {};
    // An absolute path is used where it points; only relative names are held inside the writable
    // folder.
    if (fs::path(path).is_absolute()) return fs::path(path).lexically_normal().string();
    const std::string writable = getWritablePath();
    const fs::path relative = containedRelative(path);
    if (writable.empty() || relative.empty()) return {};
    return (fs::path(writable) / relative).string();
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const {
    const std::string target = writeTarget(path);
    if (target.empty() || target.back() == '/') return false;
    // A unique temporary name beside the target, so the rename is atomic and
    // two writers never share a temporary file.
    std::string temporary = target + ".tmp-XXXXXX";
    // mkstemp fills in the X's in place, so `temporary` holds the real name from here on.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = true;
    std::size_t written = 0;
    // write() may take only part of the data, so the loop continues from what was written. An
    // interrupted call is retried; a return of 0 counts as failure, which keeps the loop from
    // spinning. Empty content skips it and yields an empty file.
    while (ok && written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += std::size_t(n);
    }
    // close() stands first so that it runs even after a failed write; its own failure also keeps
    // the old target in place.
    ok = (::close(fd) == 0) && ok;
    std::error_code error;
    if (ok) {
        fs::rename(temporary, target, error);
        ok = !error;
    }
    if (!ok) fs::remove(temporary, error);
    return ok;
}

bool FileUtils::createDirectory(const std::string& path) const {
    const std::string target = writeTarget(path);
    if (target.empty()) return false;
    std::error_code error;
    fs::create_directories(target, error);
    // True also when the folder was there before.
    return fs::is_directory(target, error);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    const std::string target = writeTarget(path);
    if (target.empty()) return false;
    const std::string folder = asFolder(target);
    const std::string writable = getWritablePath();
    // Compared in asFolder's spelling: the name "." resolves to the writable folder itself and is
    // refused here.
    if (folder == "/" || folder == getResourceRoot() || folder == writable) return false;
    std::error_code error;
    // A folder that is already gone counts as removed; a path that names something else does not.
    if (!fs::is_directory(target, error)) return !fs::exists(target, error);
    fs::remove_all(target, error);
    return !error && !fs::exists(target, error);
}

bool FileUtils::removeFile(const std::string& path) const {
    const std::string target = writeTarget(path);
    std::error_code error;
    // fs::remove would also delete an empty directory, so directories are turned away first. A
    // missing file gives false.
    if (target.empty() || fs::is_directory(target, error)) return false;
    return fs::remove(target, error);
}

}  // namespace engine
