#pragma once
// ContentCopy: a private, editable copy of the content tree the build
// assembled, for tests that break a file and watch what follows. json/ and
// the strings are copied so they can be edited; the generated res/ and
// fonts/ are linked, never touched. The copy is removed with the object.
#include <functional>
#include <string>

#include "engine/io/Json.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// The whole file as it stands; "" when it cannot be read.
[[nodiscard]] std::string readText(const std::string& path);

class ContentCopy {
public:
    ContentCopy();

    // The copy's folder, ending in "/".
    [[nodiscard]] std::string root() const { return dir_.path(); }

    // Parses a JSON file of the copy, lets `edit` change it, writes it back.
    void editJson(const std::string& file, const std::function<void(engine::Json::object&)>& edit) const;
    // Writes (or overwrites) a file of the copy, making its folders.
    void writeText(const std::string& file, const std::string& text) const { dir_.write(file, text); }
    [[nodiscard]] std::string text(const std::string& file) const { return readText(root() + file); }
    // Makes `file` (under the linked res/ or fonts/) the copy's own: each
    // linked folder on its way becomes a real folder whose entries link to
    // the build's, so only this file differs. Returns its full path, where
    // no file stands any more: write it, or make a FIFO or link there.
    std::string ownLinked(const std::string& file) const;

private:
    TempDir dir_;
};

}  // namespace testing_support
