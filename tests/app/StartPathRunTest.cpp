// `velmira --start` on content paths that are not plain files: the program
// ends at once with exit 2 and a line naming the path, where a FIFO used to
// block it for ever. ctest's timeout guards the hang.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/ContentCopy.h"
#include "tests/support/TempDir.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

ProgramRun runProgram(const std::string& arguments) {
    ProgramRun run;
    const std::string command = std::string(VELMIRA_PROGRAM) + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(StartPathRun, APathThatIsNotAPlainFileEndsTheProgramWithALineNamingIt) {
    const testing_support::ContentCopy content;
    const std::string stage = content.root() + "json/Stage/";
    ASSERT_EQ(mkfifo((stage + "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("loop-b.json", stage + "loop-a.json");
    std::filesystem::create_symlink("loop-a.json", stage + "loop-b.json");
    std::filesystem::create_symlink("/dev/zero", stage + "zero.json");
    // As content copies link their files: a link to a regular file plays.
    std::filesystem::create_symlink("pure1.json", stage + "linked.json");
    const testing_support::TempDir data;
    struct Case {
        const char* path;
        int exitCode;
        const char* line;  // "" when the stage plays
    };
    const Case cases[] = {
        {"json/Stage/fifo.json", 2, "velmira: --start json/Stage/fifo.json: is not a regular file"},
        {"json/Stage/loop-a.json", 2, "velmira: --start json/Stage/loop-a.json: is a loop of symbolic links"},
        {"json/Stage/zero.json", 2, "velmira: --start json/Stage/zero.json: lies outside the content's"},
        {"json/Stage/linked.json", 0, ""},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram("--headless --frames 2 --resources " + content.root() +
                                          " --data-dir " + data.path() + " --start " + c.path);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.path << "\n" << run.output;
    }
}

}  // namespace
