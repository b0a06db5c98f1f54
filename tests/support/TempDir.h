#pragma once
// TempDir: a fresh, empty folder under the system temp folder, removed with
// everything in it when the object goes out of scope.
#include <string>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, ending in "/".
    [[nodiscard]] const std::string& path() const { return path_; }
    // Writes `content` to path() + relative, making parent folders.
    void write(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

}  // namespace testing_support
