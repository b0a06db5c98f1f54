/*
 * Fills a temporary folder with the content tree and edits its JSON by a full round trip: read,
 * parse, change the top-level object, write the dump over the old file.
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
    // A write through either link would land in the shared originals, so edits must stay within
    // the two copied folders.
    fs::create_directory_symlink(from / "res", root / "res");
    fs::create_directory_symlink(from / "fonts", root / "fonts");
}

void ContentCopy::editJson(const std::string& file,
                           const std::function<void(engine::Json::object&)>& edit) const {
    engine::Json::object object = engine::Json::parse(text(file)).object_items();
    edit(object);
    writeText(file, engine::Json(object).dump());
}

}  // namespace testing_support
