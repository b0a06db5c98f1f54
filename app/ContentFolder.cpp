/*
 * Finds the content folder from the executable's own path, falling back to the build's folder.
 */
#include "app/ContentFolder.h"

#include <filesystem>
#include <system_error>

std::string contentFolderFor(const std::string& executable, const std::string& buildContent) {
    if (executable.empty()) return buildContent;
    namespace fs = std::filesystem;
    // "/opt/game/bin/velmira" gives "/opt/game/share/velmira".
    const fs::path installed = fs::path(executable).parent_path().parent_path() / "share" / "velmira";
    std::error_code error;
    // With the error_code form, a failed look counts as no folder instead of throwing.
    if (fs::is_directory(installed, error)) return installed.string() + "/";
    return buildContent;
}

std::string runningExecutable() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}
