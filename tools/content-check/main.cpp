// velmira-content-check [resources-dir]: checks every content file and every
// cross-reference; prints one line per problem and exits 1 when there is any.
// Without a folder it checks the resources tree its build assembled.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/content-check/ContentChecker.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: velmira-content-check [resources-dir]\n");
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : VELMIRA_RESOURCE_DIR;
    content::ContentChecker checker(dir);
    std::vector<content::ContentProblem> problems;
    // The checks report with error codes; this is the last guard, so that
    // hostile content ends in a line naming the folder, never an abort.
    try {
        problems = checker.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velmira-content-check: %s: the check stopped: %s\n", dir.c_str(), error.what());
        return 2;
    }
    for (const auto& p : problems) {
        std::printf("%s\n", p.text().c_str());
    }
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) in %s\n", problems.size(), dir.c_str());
        return 1;
    }
    return 0;
}
