/*
 * Builds a scratch content tree in a temporary folder, part real copies and part links to the
 * build's folders, and lets a test change single files in it. A linked file must go through
 * ownLinked before it is written, because a path through a link leads into the build's own tree.
 */
#include "tests/support/ContentCopy.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace fs = std::filesystem;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ContentCopy::ContentCopy() {
    const fs::path from(VELMIRA_TEST_RESOURCES);
    const fs::path root(dir_.path());
    fs::copy(from / "json", root / "json", fs::copy_options::recursive);
    fs::copy(from / "LocalizeString", root / "LocalizeString", fs::copy_options::recursive);
    fs::create_directory_symlink(from / "res", root / "res");
    fs::create_directory_symlink(from / "fonts", root / "fonts");
}

std::string ContentCopy::ownLinked(const std::string& file) const {
    fs::path at(dir_.path());
    for (const fs::path& part : fs::path(file)) {
        at /= part;
        if (!fs::is_symlink(at)) continue;
        // The target is read before the link goes; remove deletes only the link. For res/a.png,
        // res first becomes a real folder of links, then a.png is found among them and removed.
        const fs::path target = fs::read_symlink(at);
        fs::remove(at);
        if (!fs::is_directory(target)) continue;  // the file itself: left for the caller
        fs::create_directory(at);
        for (const auto& entry : fs::directory_iterator(target)) {
            fs::create_symlink(entry.path(), at / entry.path().filename());
        }
    }
    return at.string();
}

void ContentCopy::editJson(const std::string& file,
                           const std::function<void(engine::Json::object&)>& edit) const {
    engine::Json::object object = engine::Json::parse(text(file)).object_items();
    edit(object);
    writeText(file, engine::Json(object).dump());
}

}  // namespace testing_support
