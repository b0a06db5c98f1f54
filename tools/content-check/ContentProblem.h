#pragma once
// ContentProblem: one fault found in the content, with where it is.
//
// `file` is relative to the resources folder ("json/Stage/pure1.json"),
// `where` is a path inside that file's JSON ("flow[3].command[0].file_path"),
// empty when the fault concerns the file as a whole. Plain value type.
#include <string>

namespace content {

struct ContentProblem {
    std::string file;
    std::string where;
    std::string message;

    // "file: where: message", or "file: message" without a path.
    [[nodiscard]] std::string text() const {
        return where.empty() ? file + ": " + message : file + ": " + where + ": " + message;
    }
};

}  // namespace content
