#pragma once
// FileUtils: the file service. It knows where content lives (an ordered list
// of search paths under a resource root) and where the program may write (the
// writable folder), resolves relative names against them, and reads, writes
// and removes files and folders.
//
// Resolving: a relative name is tried under each search path in order, then
// under the resource root itself, so names written from the root
// ("json/Stage/a.json") resolve whatever subfolders are listed; the first
// existing file or folder wins. A relative search path is taken relative to
// the resource root. A name whose ".." would climb out of the folder it is
// tried in never resolves: content and save data name files, and those
// lookups stay inside their roots. Absolute names pass through unchanged.
// Nothing is cached: every lookup asks the file system, so files written or
// removed by anyone are seen at once.
//
// Writing, removing and creating take an absolute path, or a relative one
// under the writable folder (with the same ".." rule).
//
// The singleton is created on first use and lives until destroyInstance; it
// starts with no search paths, no resource root (the current folder) and no
// writable folder. All functions are thread-safe (the screenshot save runs on
// a worker). No function throws; failures are reported as stated.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();
    static void destroyInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder that relative search paths and root-relative names start
    // from, normally the shipped resources folder. Set once at start-up.
    void setResourceRoot(const std::string& folder);
    [[nodiscard]] std::string getResourceRoot() const;

    // Replaces the search paths; the order is the lookup order.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds one search path at the end, or at the front.
    void addSearchPath(const std::string& path, bool front = false);
    // Removes every search path given as `path` (the same text); false when
    // there was none.
    bool removeSearchPath(const std::string& path);
    // The folders a lookup tries, in order, as absolute paths ending in "/":
    // the search paths, then the resource root when it is not already listed.
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

    // The folder for saves and other files the program makes. It is created
    // (with its parents) when missing; returns false, and keeps the previous
    // folder, when it cannot be created.
    bool setWritablePath(const std::string& folder);
    // Absolute, ending in "/"; empty until set.
    [[nodiscard]] std::string getWritablePath() const;
    // $XDG_DATA_HOME/<appName>/, or ~/.local/share/<appName>/ when that is
    // unset; empty when neither can be found. Does not create it.
    [[nodiscard]] static std::string defaultWritablePath(const std::string& appName);

    // The first existing file or folder for a relative name (see above); an
    // absolute name unchanged; empty when not found, or for an empty name.
    [[nodiscard]] std::string fullPathForFilename(const std::string& filename) const;
    // True when the name resolves to a regular file.
    [[nodiscard]] bool isFileExist(const std::string& filename) const;
    // True when the name resolves to a folder.
    [[nodiscard]] bool isDirectoryExist(const std::string& dirPath) const;

    // The whole file as text (bytes unchanged); empty when it cannot be read.
    // Only a regular file (links followed) of at most kMaxContentFileBytes
    // is read (see RegularFile.h): a FIFO or device gives empty at once.
    [[nodiscard]] std::string getStringFromFile(const std::string& filename) const;
    // The whole file as bytes; empty when it cannot be read.
    [[nodiscard]] std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;

    // Writes the file whole: readers see either the old content or the new,
    // never a part (a temporary file is renamed over it). The parent folder
    // must exist. Returns false, leaving any old file as it was, on failure.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    // Creates the folder and its missing parents; true when it exists after.
    bool createDirectory(const std::string& path) const;
    // Removes the folder and everything in it; true when it no longer exists.
    // Refuses (returns false) the file system root, the resource root and the
    // writable folder itself.
    bool removeDirectory(const std::string& path) const;
    // Removes one file; false when it was not there or could not be removed.
    bool removeFile(const std::string& path) const;

private:
    FileUtils() = default;
    ~FileUtils() = default;

    // Absolute target for a write-side operation; empty when not allowed.
    [[nodiscard]] std::string writeTarget(const std::string& path) const;
    [[nodiscard]] std::vector<std::string> lookupFolders() const;

    mutable std::mutex mutex_;
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;  // as given; resolved on use
    std::string writablePath_;
};

}  // namespace engine
