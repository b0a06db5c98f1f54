/*
 * Prints a line for most events of a run as they happen and keeps the tallies that the closing
 * summary is built from. The stamps come from the last setTime(), so the time has to be set before
 * an event is reported. start() stores the run's identity, the event methods add to the lists and
 * counters, and finish() turns all of it into the summary line and, given a path, a JSON file.
 */
#include "app/autoplay/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/io/Json.h"

namespace {

std::string oneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// {6, 11} gives "6,11"; an empty list gives an empty string, so the summary line then shows
// "forms=" with nothing after it.
std::string joined(const std::vector<int>& values) {
    std::string text;
    for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// One decimal, as the lines print it, so the file and the line agree.
double rounded(double value) {
    // 12.34 becomes 123.4, then 123, then 12.3.
    return std::round(value * 10) / 10;
}

}  // namespace

void AutoplayReport::secondPlaythrough() {
    line("t=" + oneDecimal(time_) + " second-playthrough skip-read");
}

void AutoplayReport::line(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    // Another process (the kill test) reads the lines as they come.
    std::fflush(out_);
}

// The player is named in the line only when it is not "route", but it is kept either way, since
// the JSON summary always carries it.
void AutoplayReport::start(const std::string& route, int form, long seed, const std::string& player) {
    route_ = route;
    form_ = form;
    seed_ = seed;
    player_ = player;
    line("autoplay: route " + route + " form " + std::to_string(form) + " seed " + std::to_string(seed) +
         (player == "route" ? "" : " player " + player));
}

void AutoplayReport::scene(const std::string& name, const std::string& file) {
    line("t=" + oneDecimal(time_) + " scene " + name + (file.empty() ? "" : " " + file));
}

void AutoplayReport::stage(const std::string& path) {
    line("t=" + oneDecimal(time_) + " stage " + path);
}

// The whole record is kept, not just a count: finish() writes one JSON entry per record in the
// order cleared, and a stage cleared twice counts twice in stages_cleared.
void AutoplayReport::cleared(const StageRecord& record) {
    stages_.push_back(record);
    line("t=" + oneDecimal(time_) + " cleared " + record.path + " seconds=" + oneDecimal(record.seconds) +
         " velmira=" + std::to_string(record.velmira) + " pure=" + std::to_string(record.scores.pure) +
         " gyaru=" + std::to_string(record.scores.gyaru) + " subcul=" + std::to_string(record.scores.subcul));
}

void AutoplayReport::saved(const std::string& key, const std::string& value) {
    line("t=" + oneDecimal(time_) + " saved " + key + " " + value);
}

void AutoplayReport::itemUsed(int itemId) {
    ++itemsUsed_;
    line("t=" + oneDecimal(time_) + " item " + std::to_string(itemId));
}

void AutoplayReport::shared() {
    ++shares_;
    line("t=" + oneDecimal(time_) + " share");
}

// Keeps the path of every bad end, repeats included: the summary line prints how many there were,
// the JSON file lists them.
void AutoplayReport::badEnd(const std::string& stagePath) {
    badEnds_.push_back(stagePath);
    line("t=" + oneDecimal(time_) + " bad-end " + stagePath);
}

void AutoplayReport::bossFought(int modelId, const std::string& stagePath) {
    ++bossesFought_;
    line("t=" + oneDecimal(time_) + " boss-fought " + std::to_string(modelId) + " " + stagePath);
}

void AutoplayReport::bossBeaten(int modelId, const std::string& stagePath) {
    ++bossesBeaten_;
    line("t=" + oneDecimal(time_) + " boss-beaten " + std::to_string(modelId) + " " + stagePath);
}

// Prints nothing. Each form is kept once, in the order first reported, and finish() takes the last
// one in the list as the final form, so sorting the list would change the result.
void AutoplayReport::form(int form) {
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

// The flag reaches only the JSON summary; on the output this line is the one sign of it, and it
// carries no time stamp.
void AutoplayReport::stuck(const std::string& where, double seconds, const std::string& screenshot) {
    stuck_ = true;
    line("stuck: " + where + " for " + oneDecimal(seconds) + " s of game time; screenshot " + screenshot);
}

// Call it last, after ending() and skipped(), because it reads whatever has been recorded by then.
// The exit code goes only into the JSON file.
void AutoplayReport::finish(double cpuSeconds, double peakRssMb, int exitCode,
                            const std::string& summaryJsonPath) {
    // 0 stands for a run in which no form was reported.
    const int finalForm = forms_.empty() ? 0 : forms_.back();
    line("summary: game_seconds=" + oneDecimal(time_) + " cpu_seconds=" + oneDecimal(cpuSeconds) +
         " stages_cleared=" + std::to_string(stages_.size()) + " forms=" + joined(forms_) +
         " final_form=" + std::to_string(finalForm) + " items_used=" + std::to_string(itemsUsed_) +
         " shares=" + std::to_string(shares_) + " bad_ends=" + std::to_string(badEnds_.size()) +
         " bosses_fought=" + std::to_string(bossesFought_) +
         " bosses_beaten=" + std::to_string(bossesBeaten_) + " ending=" + (ending_.empty() ? "-" : ending_) +
         " peak_rss_mb=" + oneDecimal(peakRssMb));
    // Tests whether a count was given, not its value: a second playthrough that skipped 0 lines
    // still gets its line, a run without one gets none.
    if (skipped_) line("skipped: " + std::to_string(*skipped_) + " read lines in the second playthrough");
    // The lines above are printed in any case; without a path no file is touched.
    if (summaryJsonPath.empty()) return;

    // Built member by member: one long initialiser list trips GCC's
    // maybe-uninitialized warning inside std::variant.
    engine::Json::array stages;
    for (const StageRecord& record : stages_) {
        engine::Json::object stage;
        stage["path"] = record.path;
        stage["seconds"] = rounded(record.seconds);
        stage["velmira"] = record.velmira;
        stage["pure"] = record.scores.pure;
        stage["gyaru"] = record.scores.gyaru;
        stage["subcul"] = record.scores.subcul;
        stages.emplace_back(std::move(stage));
    }
    engine::Json::object summary;
    summary["seed"] = double(seed_);
    summary["route"] = route_;
    summary["player"] = player_;
    summary["form"] = form_;
    summary["game_seconds"] = rounded(time_);
    summary["cpu_seconds"] = rounded(cpuSeconds);
    summary["peak_rss_mb"] = rounded(peakRssMb);
    // Moved, since the array is not used again.
    summary["stages"] = std::move(stages);
    summary["forms"] = engine::Json::array(forms_.begin(), forms_.end());
    summary["final_form"] = finalForm;
    summary["bad_ends"] = engine::Json::array(badEnds_.begin(), badEnds_.end());
    summary["bosses_fought"] = bossesFought_;
    summary["bosses_beaten"] = bossesBeaten_;
    summary["items_used"] = itemsUsed_;
    summary["shares"] = shares_;
    // Stays an empty string when no ending was reached, where the summary line prints "-".
    summary["ending"] = ending_;
    summary["stuck"] = stuck_;
    summary["exit"] = exitCode;
    // The key is absent, rather than 0, when no count was given.
    if (skipped_) summary["lines_skipped"] = double(*skipped_);
    // Truncating replaces an earlier run's summary at the same path, so the file holds a single
    // object.
    std::ofstream file(summaryJsonPath, std::ios::binary | std::ios::trunc);
    file << engine::Json(std::move(summary)).dump() << '\n';
    // A failed open leaves the stream in a failed state and the write above does nothing, so this
    // one test covers both. The failure is only printed; the exit code stays as passed in.
    if (!file) std::fprintf(stderr, "velmira: could not write the summary %s\n", summaryJsonPath.c_str());
}
