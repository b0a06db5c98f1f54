// The program played by `velmira --headless --autoplay`: from a fresh save
// through the tutorial, to a stuck stage, and the durability of what it
// reports as saved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/autoplay/AutoplayGoal.h"
#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/TempDir.h"

namespace {

// exitCode stays -1 when no pipe could be opened or the command did not exit normally, so a test
// expecting 0 or 3 fails.
struct ProgramOutput {
    int exitCode = -1;
    std::vector<std::string> lines;
};

// Runs the built program with the arguments (no shell quoting is needed for
// the temporary paths used here) and collects its standard output.
// `environment` goes before the program on the shell's line ("env ... ").
ProgramOutput runProgram(const std::string& arguments, const std::string& environment = "") {
    ProgramOutput run;
    const std::string command = environment + VELMIRA_PROGRAM + " " + arguments + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) run.lines.push_back(line);
    return run;
}

// The save's entries as the program prints them: key to printed value.
std::map<std::string, std::string> printedSave(const std::string& dataDir) {
    std::map<std::string, std::string> entries;
    for (const std::string& line : runProgram("--print-save --data-dir " + dataDir).lines) {
        const engine::Json entry = engine::Json::parse(line);
        const engine::Json value = entry["value"];
        // Strings are kept bare and everything else as JSON text, so "x" becomes x and 7 becomes
        // 7, and the tests compare plain text.
        entries[entry["key"].string_value()] = value.is_string() ? value.string_value() : value.dump();
    }
    return entries;
}

// Looks for the text anywhere in a line, not just at its beginning. A leading space in the text
// keeps it to the start of a word: " share" is not found in json/Stage/share1.json.
bool hasLineStartingWith(const ProgramOutput& run, const std::string& start) {
    for (const std::string& line : run.lines) {
        if (line.find(start) != std::string::npos) return true;
    }
    return false;
}

std::string joined(const ProgramOutput& run) {
    std::string text;
    for (const std::string& line : run.lines) text += line + "\n";
    return text;
}

// With the desktop's ad stand-ins, so that autoplay closes their cards as a player would.
TEST(AutoplayRun, AFreshSavePlaysThroughTheTutorialToTheFirstSharedStage) {
    testing_support::TempDir data;
    const ProgramOutput run = runProgram(
        "--headless --ad-stand-ins --autoplay --until json/Stage/share1.json --shots " + data.path() +
        "shots --summary-json " + data.path() + "summary.json --data-dir " + data.path());
    ASSERT_EQ(run.exitCode, 0) << joined(run);
    const std::string text = joined(run);
    for (const char* expected :
         {"autoplay: route pure form 7 seed 1", " scene TitleScene",
          " scene StoryScene json/Scenario/prologue1.json", " scene NameInputScene",
          " stage json/Stage/tutorial.json", " cleared json/Stage/tutorial.json seconds=", " item 1",
          " scene EvolutionScene", " stage json/Stage/share1.json", "summary: game_seconds="}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    const auto save = printedSave(data.path());
    EXPECT_EQ(save.at("System_Save_now_json"), "json/Stage/share1.json");
    // The names went in through the text input, not the defaults.
    EXPECT_EQ(save.at("System_Save_PLAYER_NAME"), "ひなた");
    EXPECT_TRUE(std::filesystem::exists(data.path() + "shots/000-TitleScene.png"));
    const engine::Json summary = engine::Json::parse([&] {
        std::ifstream file(data.path() + "summary.json");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }());
    EXPECT_EQ(summary["exit"].int_value(), 0);
    EXPECT_EQ(summary["stages"][0]["path"].string_value(), "json/Stage/tutorial.json");
    EXPECT_FALSE(summary["stuck"].bool_value());
}

// Autoplay plays in Japanese whatever the machine's locale, so its figures
// compare across machines; --lang en plays in English, with the English names.
TEST(AutoplayRun, PlaysInJapaneseUnlessToldOtherwiseAndNamesHerHinataInEnglish) {
    const struct {
        const char* options;
        const char* family;
        const char* given;
    } cases[] = {
        {"", "星野", "ひなた"},
        {"--lang en", "Hoshino", "Hinata"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir data;
        const ProgramOutput run = runProgram("--headless --autoplay --until json/Scenario/prologue2.json " +
                                                 std::string(c.options) + " --data-dir " + data.path(),
                                             "env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 ");
        ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << joined(run);
        const auto save = printedSave(data.path());
        EXPECT_EQ(save.at("System_Save_PLAYER_FAMILY_NAME"), c.family) << c.options;
        EXPECT_EQ(save.at("System_Save_PLAYER_NAME"), c.given) << c.options;
    }
}

// Every change printed as saved is in the save afterwards: the kill test
// relies on each of these lines.
TEST(AutoplayRun, EverySavedLineIsInTheSaveAfterwards) {
    testing_support::TempDir data;
    const ProgramOutput run =
        runProgram("--headless --autoplay --until json/Stage/share1.json --data-dir " + data.path());
    ASSERT_EQ(run.exitCode, 0) << joined(run);
    const auto save = printedSave(data.path());
    int savedLines = 0;
    std::string lastNowJson;
    for (const std::string& line : run.lines) {
        const std::size_t at = line.find(" saved ");
        if (at == std::string::npos) continue;
        ++savedLines;
        std::istringstream words(line.substr(at + 7));
        std::string key, value;
        words >> key >> value;
        const std::string stored = save.count("System_Save_" + key) ? save.at("System_Save_" + key) : "";
        if (key == "now_json") {
            lastNowJson = value;
        } else {
            EXPECT_NE((" " + stored + " ").find(" " + value + " "), std::string::npos)
                << line << " vs " << stored;
        }
    }
    EXPECT_GE(savedLines, 6);
    EXPECT_EQ(lastNowJson, save.at("System_Save_now_json"));
}

// Each route's final forms, each aimed for by --form: the route is steered
// by which mobs she hunts and which items she uses, never by the save.
class AutoplayFinalForm : public testing::TestWithParam<int> {};

TEST_P(AutoplayFinalForm, AWholeRouteReachesThatFormsEndingAndReturnsToTheTitle) {
    const int form = GetParam();
    testing_support::TempDir data;
    const ProgramOutput run =
        runProgram("--headless --autoplay --form " + std::to_string(form) + " --data-dir " + data.path());
    ASSERT_EQ(run.exitCode, 0) << joined(run);
    char ending[64];
    std::snprintf(ending, sizeof ending, " ending=json/Scenario/ending%02d.json", form);
    EXPECT_TRUE(hasLineStartingWith(run, " final_form=" + std::to_string(form) + " ")) << joined(run);
    EXPECT_TRUE(hasLineStartingWith(run, ending)) << joined(run);
    EXPECT_TRUE(hasLineStartingWith(run, " bad_ends=0 ")) << joined(run);
    // The final stage's boss pays most of all for the meter once the form is
    // decided: she fights it to its last life on every route.
    EXPECT_TRUE(hasLineStartingWith(run, " boss-beaten 116 json/Stage/")) << joined(run);
    EXPECT_EQ(run.lines.back().rfind("summary: ", 0), 0u) << joined(run);
    EXPECT_NE(joined(run).find("scene TitleScene", joined(run).find("scene EndingScene")), std::string::npos);
}

// Each value becomes one whole playthrough with a data directory of its own, so no form starts
// from the save of another.
INSTANTIATE_TEST_SUITE_P(EveryFinalForm, AutoplayFinalForm, testing::Values(6, 7, 11, 12, 13, 17, 18));

// The lines of a run but for the machine's own figures (CPU time, memory).
std::vector<std::string> reproducibleLines(const ProgramOutput& run) {
    std::vector<std::string> lines;
    for (std::string line : run.lines) {
        for (const char* figure : {"cpu_seconds=", "peak_rss_mb="}) {
            const std::size_t at = line.find(figure);
            if (at == std::string::npos) continue;
            // The figure is cut up to the next space, or to the end of the line when it comes
            // last; the spaces around it stay, alike in both runs.
            const std::size_t end = line.find(' ', at);
            line.erase(at, end == std::string::npos ? std::string::npos : end - at);
        }
        lines.push_back(line);
    }
    return lines;
}

// The share's picture is written on a worker thread and the save's syncs on
// another; the game time of what follows them used to move with the threads.
TEST(AutoplayRun, TwoRunsWithOneSeedPrintTheSameLines) {
    testing_support::TempDir first;
    testing_support::TempDir second;
    // Same form and seed for both runs but separate directories, because a second run over the
    // first one's save would not start fresh.
    const std::string play = "--headless --autoplay --form 18 --seed 5 --data-dir ";
    const ProgramOutput one = runProgram(play + first.path());
    const ProgramOutput two = runProgram(play + second.path());
    ASSERT_EQ(one.exitCode, 0) << joined(one);
    // A run without a share would not bring in the picture's worker thread, and the comparison
    // would say nothing about it.
    ASSERT_TRUE(hasLineStartingWith(one, " share")) << joined(one);
    EXPECT_EQ(reproducibleLines(one), reproducibleLines(two)) << joined(one) << "\n" << joined(two);
}

TEST(AutoplayRun, AStageThatCanNeverBeClearedIsReportedStuckWithAScreenshot) {
    const testing_support::ContentCopy content;
    // Mobs that give nothing: the meter never moves.
    content.writeText("json/Enemy/FileList.json", R"({"list":["enemy_900.json"]})");
    content.writeText("json/Enemy/enemy_900.json", R"({"model_id":900,"velmira":0})");
    content.writeText(
        "json/Stage/never.json",
        R"({"model_id":3,"player_model":3,"attr":"pure","dest_power":1000,"enemy":[900],"max_enemy":3})");
    testing_support::TempDir data;
    const ProgramOutput run = runProgram("--headless --autoplay --resources " + content.root() +
                                         " --start json/Stage/never.json --data-dir " + data.path());
    EXPECT_EQ(run.exitCode, 3) << joined(run);
    EXPECT_TRUE(hasLineStartingWith(
        run, "stuck: MainScene json/Stage/never.json for 1200.0 s of game time; screenshot " + data.path() +
                 "stuck.png"))
        << joined(run);
    EXPECT_TRUE(std::filesystem::exists(data.path() + "stuck.png"));
}

// A mob worth INT_MAX or INT_MIN overflowed the hunt's choice (sums and
// leads of two ints); the run must play on to its end, which a sanitized
// build checks.
TEST(AutoplayRun, MobsWorthTheWholeIntRangeAreWeighedWithoutOverflow) {
    const testing_support::ContentCopy content;
    content.writeText("json/Enemy/FileList.json", R"(["enemy_901.json", "enemy_902.json"])");
    content.writeText(
        "json/Enemy/enemy_901.json",
        R"({"model_id":901,"velmira":2147483647,"attr_pure":2147483647,"attr_gyaru":-2147483648})");
    content.writeText(
        "json/Enemy/enemy_902.json",
        R"({"model_id":902,"velmira":-2147483648,"attr_pure":-2147483648,"attr_subcul":2147483647})");
    content.writeText("json/Stage/worth.json",
                      R"({"model_id":3,"player_model":3,"attr":"pure","dest_power":1000,"enemy":[901,902],)"
                      R"("max_enemy":4,"gen_rate":1,"movable_top":1000})");
    testing_support::TempDir data;
    const ProgramOutput run = runProgram("--headless --autoplay --resources " + content.root() +
                                         " --start json/Stage/worth.json --data-dir " + data.path());
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << run.exitCode << "\n" << joined(run);
    EXPECT_TRUE(hasLineStartingWith(run, "stage json/Stage/worth.json")) << joined(run);
}

// A save that holds these items and stands on this stage, with these
// scores and this boss list ("" for none).
void prepareSave(const std::string& dataDir, const std::string& stage, const std::string& items,
                 const AttributeGains& scores = {}, const std::string& bosses = "") {
    engine::SaveStore::open(dataDir);
    engine::SaveStore& store = engine::SaveStore::getInstance();
    store.setStringForKey("System_Save_now_json", stage);
    store.setStringForKey("System_Save_PLAYER_NAME", "ミラ");
    store.setStringForKey("System_Save_item_holds", items);
    store.setIntegerForKey("System_Save_attr_pure", scores.pure);
    store.setIntegerForKey("System_Save_attr_gyaru", scores.gyaru);
    store.setIntegerForKey("System_Save_attr_subcul", scores.subcul);
    if (!bosses.empty()) store.setStringForKey("System_Save_staging_boss_json", bosses);
    engine::SaveStore::destroyInstance();
}

// A boss left on its last hit point: she fights it when its reward suits her
// form, and its last death counts it beaten; when the reward would carry her
// past where her form aims, she leaves it standing.
TEST(AutoplayRun, ABossIsFoughtAndCountedBeatenOnlyWhenItSuitsTheForm) {
    struct Case {
        int form;
        AttributeGains scores;
        bool fought;
    };
    const Case cases[] = {
        {7, {1000, 0, 0}, true},
        {6, {3600, 0, 0}, false},
    };
    const std::string lastLife = R"({"boss_list":[{"model_id":113,"now_hp":1,"left_regen":1}]})";
    for (const Case& c : cases) {
        testing_support::TempDir data;
        prepareSave(data.path(), "json/Stage/pure3.json", "", c.scores, lastLife);
        const ProgramOutput run = runProgram("--headless --autoplay --form " + std::to_string(c.form) +
                                             " --seconds 20 --data-dir " + data.path());
        EXPECT_EQ(hasLineStartingWith(run, " boss-fought 113 json/Stage/pure3.json"), c.fought)
            << joined(run);
        EXPECT_EQ(hasLineStartingWith(run, " boss-beaten 113 json/Stage/pure3.json"), c.fought)
            << joined(run);
        const std::string counts =
            c.fought ? " bosses_fought=1 bosses_beaten=1 " : " bosses_fought=0 bosses_beaten=0 ";
        EXPECT_TRUE(hasLineStartingWith(run, counts)) << joined(run);
        // Beaten, the stage's boss is recorded as gone; left, it stands as it was.
        const auto save = printedSave(data.path());
        EXPECT_EQ(save.at("System_Save_staging_boss_json"), c.fought ? R"({"boss_list":[]})" : lastLife);
    }
}

std::vector<std::string> itemLines(const ProgramOutput& run) {
    std::vector<std::string> items;
    for (const std::string& line : run.lines) {
        const std::size_t at = line.find(" item ");
        if (at != std::string::npos) items.push_back(line.substr(at + 1));
    }
    return items;
}

// Her wanted item is the ninth copy held, far below the list's first page:
// she drags the list until its button is in view and uses it.
TEST(AutoplayRun, AnItemBelowTheFirstPageOfTheListIsScrolledToAndUsed) {
    testing_support::TempDir data;
    prepareSave(data.path(), "json/Stage/subcul1.json", "1 1 1 1 1 1 1 1 9 ");
    const ProgramOutput run =
        runProgram("--headless --autoplay --form 13 --seconds 20 --data-dir " + data.path());
    const std::vector<std::string> items = itemLines(run);
    ASSERT_FALSE(items.empty()) << joined(run);
    EXPECT_EQ(items.front(), "item 9") << joined(run);
    const auto save = printedSave(data.path());
    EXPECT_EQ(save.at("System_Save_item_holds").find('9'), std::string::npos)
        << save.at("System_Save_item_holds");
}

// With a long list held (a played save keeps its items over the ending) she
// gave up on a cell twelve drags away, closed the dialog and opened it again
// for ever: the stage never cleared. She now drags as far as the list is
// long, and does not reopen it for holdings she gave up on.
TEST(AutoplayRun, AWantedItemAtTheEndOfALongListIsReachedAndTheStageGoesOn) {
    testing_support::TempDir data;
    std::string held;
    for (int i = 0; i < 60; ++i) held += "1 ";
    prepareSave(data.path(), "json/Stage/subcul1.json", held + "9 ");
    const ProgramOutput run =
        runProgram("--headless --autoplay --form 13 --seconds 60 --data-dir " + data.path());
    const std::vector<std::string> items = itemLines(run);
    ASSERT_FALSE(items.empty()) << joined(run);
    EXPECT_EQ(items.front(), "item 9") << joined(run);
    EXPECT_FALSE(hasLineStartingWith(run, "stuck")) << joined(run);
}

// The careless player uses whatever she holds, first to last; a route
// player on the same save leaves the meter items alone while she wants more
// of her attribute.
TEST(AutoplayRun, TheCarelessPlayerUsesItemsAsTheyComeWhereTheRoutePlayerChooses) {
    testing_support::TempDir careless;
    testing_support::TempDir route;
    for (const auto* data : {&careless, &route})
        prepareSave(data->path(), "json/Stage/subcul1.json", "1 2 9 ");
    const ProgramOutput carelessRun = runProgram(
        "--headless --autoplay --form 13 --player careless --seconds 20 "
        "--summary-json " +
        careless.path() + "summary.json --data-dir " + careless.path());
    const ProgramOutput routeRun =
        runProgram("--headless --autoplay --form 13 --seconds 20 --data-dir " + route.path());
    EXPECT_EQ(carelessRun.lines.front(), "autoplay: route subcul form 13 seed 1 player careless");
    const std::vector<std::string> used = itemLines(carelessRun);
    ASSERT_GE(used.size(), 3u) << joined(carelessRun);
    EXPECT_EQ(std::vector<std::string>(used.begin(), used.begin() + 3),
              (std::vector<std::string>{"item 1", "item 2", "item 9"}));
    EXPECT_EQ(itemLines(routeRun).front(), "item 9") << joined(routeRun);
    EXPECT_FALSE(hasLineStartingWith(routeRun, " item 1")) << joined(routeRun);
}

// A boss pays only at its last life, many taps later: she takes it on when
// its whole reward moves her the way her goal needs.
TEST(AutoplayGoal, ABossIsFoughtWhenItsRewardSuitsTheGoal) {
    struct Case {
        const char* route;
        int form;
        double progress;
        AttributeGains scores;
        AttributeGains boss;
        bool fights;
    };
    const Case cases[] = {
        // Short of pace: a boss that raises her attribute, yes; one that does not, no.
        {"pure", 7, 0.5, {3000, 500, 200}, {400, -50, 0}, true},
        {"subcul", 13, 0.5, {500, 0, 3000}, {400, -50, 0}, false},
        // Ahead of pace on a bounded form: only while it leaves her below her aim.
        {"pure", 6, 0.5, {2000, 0, 0}, {400, -50, 0}, true},
        {"pure", 6, 0.5, {3500, 0, 0}, {400, -50, 0}, false},
        // A reward that costs her the lead over the others is left.
        {"pure", 7, 0.5, {1000, 0, 900}, {0, -50, 450}, false},
        // Once the form is decided only the meter counts.
        {"gyaru", 18, 2.0, {0, 4900, 0}, {200, 200, 200}, true},
    };
    for (const Case& c : cases) {
        const auto goal = AutoplayGoal::forRoute(c.route, c.form, nullptr);
        ASSERT_TRUE(goal);
        EXPECT_EQ(goal->wantsBoss(c.scores, c.progress, c.boss), c.fights)
            << c.route << " " << c.form << " at " << c.progress << " with " << c.scores.pure << "/"
            << c.scores.gyaru << "/" << c.scores.subcul;
    }
}

TEST(AutoplayCommandLine, RoutesFormsAndTheirRefusals) {
    struct Case {
        std::vector<std::string> arguments;
        const char* route;  // null: refused
        int form;
    };
    const Case cases[] = {
        {{"--autoplay"}, "pure", 7},
        {{"--autoplay", "--route", "gyaru"}, "gyaru", 17},
        {{"--autoplay", "--route", "subcul"}, "subcul", 13},
        {{"--autoplay", "--form", "11"}, "subcul", 11},
        {{"--autoplay", "--form", "18"}, "gyaru", 18},
        {{"--autoplay", "--route", "pure", "--form", "6"}, "pure", 6},
        {{"--autoplay", "--route", "pure", "--form", "12"}, nullptr, 0},
        {{"--autoplay", "--form", "5"}, nullptr, 0},
        {{"--autoplay", "--route", "idol"}, nullptr, 0},
        {{"--route", "pure"}, nullptr, 0},
        {{"--shots", "d"}, nullptr, 0},
        {{"--autoplay", "--speed", "0"}, nullptr, 0},
        {{"--autoplay", "--input", "script.txt"}, nullptr, 0},
        {{"--decode-pictures"}, nullptr, 0},
        {{"--autoplay", "--player", "careless", "--form", "12"}, "subcul", 12},
        {{"--autoplay", "--player", "route"}, "pure", 7},
        {{"--autoplay", "--player", "lazy"}, nullptr, 0},
        {{"--player", "careless"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto options = CommandLine::parse(c.arguments, &error);
        ASSERT_EQ(bool(options), c.route != nullptr) << c.arguments.back() << ": " << error;
        if (!c.route) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        const auto& goal = options->autoplayGoal;
        ASSERT_TRUE(goal) << "the checked goal is kept for the run";
        EXPECT_EQ(goal->routeName(), c.route);
        EXPECT_EQ(goal->form(), c.form);
    }
}

}  // namespace
