#pragma once
// AutoplayReport: what an autoplay run tells - one line per event on
// standard output (flushed per line, each stamped with the game seconds
// since the run began), and at the end the summary line and, when asked,
// the same summary as one JSON object in a file.
//
// Owned by the autoplay driver for the run. It only records and prints; it
// never reads the game. Failure: a summary file that cannot be written is
// reported on standard error.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayGoal.h"

struct StageRecord {
    std::string path;
    double seconds = 0;
    int velmira = 0;
    AttributeGains scores;
};

class AutoplayReport {
public:
    explicit AutoplayReport(std::FILE* out = stdout) : out_(out) {}

    void setTime(double gameSeconds) { time_ = gameSeconds; }

    // "autoplay: route R form F seed S", and " player P" for any player
    // but the route's.
    void start(const std::string& route, int form, long seed, const std::string& player = "route");
    void scene(const std::string& name, const std::string& file);
    void stage(const std::string& path);
    void cleared(const StageRecord& record);
    void saved(const std::string& key, const std::string& value);
    void itemUsed(int itemId);
    void shared();
    void badEnd(const std::string& stagePath);
    // A boss of this model lost its first hit point to her, or its last life.
    void bossFought(int modelId, const std::string& stagePath);
    void bossBeaten(int modelId, const std::string& stagePath);
    void form(int form);
    void ending(const std::string& path) { ending_ = path; }
    void stuck(const std::string& where, double seconds, const std::string& screenshot);
    // A second playthrough with skipping on begins (--skip-read).
    void secondPlaythrough();
    // The read lines skipped in it, printed after the summary line and kept
    // in the summary file as "lines_skipped".
    void skipped(std::size_t lines) { skipped_ = lines; }

    // The summary line; with a path, also the JSON file. `exitCode` is what
    // the program will return.
    void finish(double cpuSeconds, double peakRssMb, int exitCode, const std::string& summaryJsonPath);

    [[nodiscard]] int shares() const { return shares_; }

private:
    void line(const std::string& text);

    std::FILE* out_;
    double time_ = 0;
    std::string route_;
    int form_ = 0;
    long seed_ = 0;
    std::vector<StageRecord> stages_;
    std::vector<int> forms_;
    std::vector<std::string> badEnds_;
    std::string player_ = "route";
    int bossesFought_ = 0;
    int bossesBeaten_ = 0;
    int itemsUsed_ = 0;
    int shares_ = 0;
    std::string ending_;
    bool stuck_ = false;
    std::optional<std::size_t> skipped_;
};
