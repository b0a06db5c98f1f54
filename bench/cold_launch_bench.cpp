// Cold launch: the time from starting the program to its first title frame,
// the median of several runs, each on a fresh, empty data folder (so the
// save store is created, as on a first start).
//
// Each run is `velmira --headless --frames 1 --mark-first-frame --data-dir
// FRESH`, timed from the spawn to the program's line saying the first frame
// is on screen (the title's, fully drawn); its shutdown is not counted.
// Arguments after `--` replace --headless: `--` alone under a display times
// the start in a window.
//
//   cold_launch_bench [RUNS] [-- VELMIRA-OPTIONS...]
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalMs = 300;
// In a window the sound device opens after the first frame, so the frame
// waits for the window alone.
constexpr double kWindowGoalMs = 150;
constexpr int kDefaultRuns = 11;

constexpr const char* kMarker = "velmira: first frame";

// Milliseconds from spawn to the first frame of one launch; negative when it failed.
double launchOnce(const std::vector<std::string>& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-launch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return -1;
    const std::string dataDir = pattern;
    std::vector<std::string> words = {VELMIRA_PROGRAM};
    words.insert(words.end(), options.begin(), options.end());
    words.insert(words.end(), {"--frames", "1", "--mark-first-frame", "--data-dir", dataDir});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    // Read standard error line by line until the marker (other lines are noise).
    double ms = -1;
    std::string pending;
    char chunk[512];
    for (ssize_t got; spawned && ms < 0 && (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
        pending.append(chunk, size_t(got));
        if (pending.find(kMarker) != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
    }
    // Drain the rest so the program never blocks on a full pipe.
    while (read(pipeEnds[0], chunk, sizeof chunk) > 0) {
    }
    close(pipeEnds[0]);
    int status = -1;
    if (spawned) waitpid(child, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = kDefaultRuns;
    std::vector<std::string> options = {"--headless"};
    int i = 1;
    if (i < argc && std::string(argv[i]) != "--") runs = std::max(1, std::atoi(argv[i++]));
    if (i < argc && std::string(argv[i]) == "--") options.assign(argv + i + 1, argv + argc);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = launchOnce(options);
        if (ms < 0) {
            std::fprintf(stderr, "cold launch: run %d of %s failed\n", run + 1, VELMIRA_PROGRAM);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const bool headless = std::find(options.begin(), options.end(), "--headless") != options.end();
    const double goal = headless ? kGoalMs : kWindowGoalMs;
    std::printf(
        "cold launch to the first title frame%s: median %.1f ms of %d runs (min %.1f, max %.1f) = %.0f %% of "
        "the %.0f ms goal\n",
        headless ? "" : " in a window", median, runs, times.front(), times.back(), 100.0 * median / goal,
        goal);
    return 0;
}
