// A stage cleared and the program killed in the evolution that follows, or
// in that evolution's share dialog: the next start goes on from there, with
// the clear counted once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

// Starts the program with the arguments and reads its standard output until
// the print-save of its input script has been printed in full (the save's
// last key is the score), then kills it with SIGKILL; a run that never
// prints it ends by its own --seconds. Returns what it printed.
std::string runUntilPrintedThenKill(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{VELMIRA_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VELMIRA_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    if (spawned == 0) {
        std::FILE* stream = fdopen(out[0], "r");
        char line[4096];
        while (stream && std::fgets(line, sizeof line, stream)) {
            text += line;
            if (std::string(line).find("\"System_Save_velmira\"") != std::string::npos) break;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (stream) std::fclose(stream);
    } else {
        close(out[0]);
    }
    return text;
}

// Runs the program to its end and returns what it printed.
std::string runToEnd(const std::string& arguments) {
    std::FILE* pipe = popen((std::string(VELMIRA_PROGRAM) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return "";
    std::string text;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) text += line;
    pclose(pipe);
    return text;
}

// The save's entries, key to printed value, from `velmira --print-save`.
std::map<std::string, std::string> savedEntries(const std::string& dataDir) {
    std::map<std::string, std::string> entries;
    std::istringstream lines(runToEnd("--print-save --data-dir " + dataDir));
    for (std::string line; std::getline(lines, line);) {
        const engine::Json entry = engine::Json::parse(line);
        const engine::Json& value = entry["value"];
        entries[entry["key"].string_value()] = value.is_string() ? value.string_value() : value.dump();
    }
    return entries;
}

std::string writeScript(const testing_support::TempDir& dir, const std::string& name,
                        const std::string& lines) {
    dir.write(name, lines);
    return dir.path() + name;
}

// The save a player left on pure1 with the target reached: the stage clears
// as soon as it is shown again.
void prepareSave(const std::string& dataDir) {
    engine::SaveStore::open(dataDir);
    engine::SaveStore& store = engine::SaveStore::getInstance();
    store.setIntegerForKey("System_Save_velmira", 3000);
    store.setIntegerForKey("System_Save_attr_pure", 300);
    store.setIntegerForKey("System_Save_attr_gyaru", 100);
    store.setIntegerForKey("System_Save_attr_subcul", 100);
    store.setStringForKey("System_Save_now_json", "json/Stage/pure1.json");
    store.setStringForKey("System_Save_PLAYER_NAME", "ミラ");
    engine::SaveStore::destroyInstance();
}

// A clear killed before its clear scenario started came back to the cleared
// stage at 0: the save still named the stage.
TEST(ClearKill, KilledInTheEvolutionAndInItsShareDialogItResumesThereAndCountsTheClearOnce) {
    testing_support::TempDir dir;
    const std::string data = dir.path() + "data";
    prepareSave(data);
    const std::string common = " --headless --seed 1 --clock 1767225600 --data-dir " + data;
    auto split = [](const std::string& text) {
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string word; in >> word;) words.push_back(word);
        return words;
    };

    // Cleared, and killed while the evolution waits for its first tap.
    const std::string cleared =
        runUntilPrintedThenKill(split("--start json/Stage/pure1.json --seconds 20 --input " +
                                      writeScript(dir, "clear.txt", "9 print-save\n") + common));
    ASSERT_NE(cleared.find("System_Save_staging_evolution"), std::string::npos) << cleared;
    auto save = savedEntries(data);
    EXPECT_EQ(save["System_Save_velmira"], "0");
    EXPECT_EQ(save["System_Save_now_json"], "json/Scenario/pure1_clear.json");

    // Started again: the title goes on to the evolution; killed in its share dialog.
    const std::string shared =
        runUntilPrintedThenKill(split("--seconds 20 --input " +
                                      writeScript(dir, "share.txt",
                                                  "1 tap 375 600\n2 tap 375 600\n7 tap 375 600\n8 shot " +
                                                      dir.path() + "share.png\n9 print-save\n") +
                                      common));
    ASSERT_NE(shared.find("System_Save_staging_evolution"), std::string::npos) << shared;
    save = savedEntries(data);
    EXPECT_EQ(save["System_Save_velmira"], "0");

    // Started again and played on: the evolution, its share, the clear
    // scenario and the next stage, with the scores as the clear left them.
    const std::string resumed = runToEnd("--autoplay --until json/Stage/pure2.json" + common);
    const std::size_t title = resumed.find("scene TitleScene");
    const std::size_t evolution = resumed.find("scene EvolutionScene", title);
    const std::size_t story = resumed.find("scene StoryScene json/Scenario/pure1_clear.json", evolution);
    ASSERT_NE(title, std::string::npos) << resumed;
    EXPECT_NE(evolution, std::string::npos) << resumed;
    EXPECT_NE(story, std::string::npos) << resumed;
    EXPECT_EQ(resumed.find("cleared json/Stage/pure1.json"), std::string::npos) << "no second clear\n"
                                                                                << resumed;
    EXPECT_NE(resumed.find("stage json/Stage/pure2.json", story), std::string::npos) << resumed;
    save = savedEntries(data);
    EXPECT_EQ(save["System_Save_velmira"], "0");
    EXPECT_EQ(save["System_Save_attr_pure"], "300");
    EXPECT_EQ(save["System_Save_now_json"], "json/Stage/pure2.json");
    EXPECT_EQ(save.count("System_Save_staging_evolution"), 0u);
}

}  // namespace
