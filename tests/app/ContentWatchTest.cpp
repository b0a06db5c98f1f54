// The preview of a watched content file, played as an author uses it: the
// file opens, is broken on disk, the problems screen shows the checker's line
// in place of the stage or story, and the fixed file plays again.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ContentProblemsScene.h"
#include "app/ContentWatch.h"
#include "engine/scene/Label.h"
#include "scenario/StoryScene.h"
#include "tests/support/ContentCopy.h"
#include "tests/support/game/StageFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStage = "json/Stage/pure1.json";
constexpr const char* kScenario = "json/Scenario/pure1_clear.json";

// The copy of the content is made before the fixture boots over it.
struct EditableContent {
    testing_support::ContentCopy content;
};

// Base classes are built in the order listed, so the copy exists when content.root() is passed to
// StageFixture, and it is destroyed after the fixture. As an ordinary member it would be built too
// late.
class ContentWatchTest : protected EditableContent, public StageFixture {
protected:
    ContentWatchTest() : StageFixture(content.root()) {}

    // Runs what the watch makes, as the launch does.
    void start(ContentWatch& watch) { harness.run(watch.createScene()); }

    // An author's save: the text, with a modification time of its own, so
    // that two saves within the file system's clock tick still differ.
    void save(const std::string& file, const std::string& text) {
        content.writeText(file, text);
        // Set after the write, which would otherwise stamp its own time over it. The first save
        // lies one second ahead of now, the second two seconds, and so on, so even an unchanged
        // text gets a new time.
        fs::last_write_time(content.root() + file,
                            fs::file_time_type::clock::now() + std::chrono::seconds(++saves_));
    }

    // The next look sees the change; the frame after it shows what it made.
    void lookAgain(ContentWatch& watch) {
        // pollNow answers whether it found a change, so a save that goes unnoticed fails here and
        // not in the later checks of the screen.
        EXPECT_TRUE(watch.pollNow());
        harness.stepFrames(1);
    }

    // Null while no problems screen is up, which the tests use to check that it has gone away
    // again.
    [[nodiscard]] ContentProblemsScene* problemsScreen() const {
        const auto screens = harness.findAll<ContentProblemsScene>();
        return screens.empty() ? nullptr : screens.front();
    }

    // Every text on screen, one a line.
    [[nodiscard]] std::string screenText() const {
        std::string all;
        // Each text ends in a line break, so a search for a line break followed by a message finds
        // it only where a line starts, not in the middle of another text.
        for (const engine::Label* label : harness.findAll<engine::Label>()) all += label->getString() + "\n";
        return all;
    }

private:
    int saves_ = 0;
};

struct Fault {
    const char* name;
    std::string text;      // the whole broken file
    const char* expected;  // the start of one line on the problems screen
};

// Swaps the first occurrence only. If the shipped content no longer holds the text looked for, the
// test fails and names it; otherwise the "broken" file would silently be the good one.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(ContentWatchTest, ABrokenStageShowsTheCheckersLineAndTheFixedOnePlaysAgain) {
    const std::string good = content.text(kStage);
    // The first two faults are valid JSON with a bad value, the third is cut off halfway and the
    // fourth is valid JSON of the wrong shape. Each must reach the screen with its own message,
    // prefixed by the path of the file.
    const Fault faults[] = {
        {"a word for a number", replaced(good, "\"dest_power\": 3000", "\"dest_power\": \"many\""),
         "json/Stage/pure1.json: dest_power: must be a number, is a string"},
        {"an unknown enemy id", replaced(good, "101,", "999,"),
         "json/Stage/pure1.json: enemy[0]: names no mob model"},
        {"half written", good.substr(0, good.size() / 2), "json/Stage/pure1.json: not valid JSON"},
        {"not an object", "[1, 2]", "json/Stage/pure1.json: not a stage (the file is not a JSON object)"},
    };
    ContentWatch watch(content.root(), kStage);
    start(watch);
    ASSERT_NE(MainScene::getRunningMainScene(), nullptr);
    // Opening the file must count as having seen it, or the first look would reload an untouched
    // stage.
    EXPECT_FALSE(watch.pollNow()) << "nothing changed yet";

    // Every round starts and ends with the good stage running, so one fault cannot hide or cause
    // the outcome of the next.
    for (const Fault& fault : faults) {
        save(kStage, fault.text);
        lookAgain(watch);
        EXPECT_EQ(MainScene::getRunningMainScene(), nullptr) << fault.name << ": broken content was loaded";
        ASSERT_NE(problemsScreen(), nullptr) << fault.name;
        EXPECT_NE(screenText().find(std::string("\n") + fault.expected), std::string::npos)
            << fault.name << ": the screen shows\n"
            << screenText();

        // The same watch must recover by itself: the scene is replaced, the problems screen goes
        // and the list of problems is emptied.
        save(kStage, good);
        lookAgain(watch);
        EXPECT_NE(MainScene::getRunningMainScene(), nullptr)
            << fault.name << ": the fixed stage did not load";
        EXPECT_EQ(problemsScreen(), nullptr) << fault.name;
        EXPECT_TRUE(watch.getProblems().empty()) << fault.name;
    }
}

TEST_F(ContentWatchTest, ABrokenScenarioShowsTheCheckersLineAndTheFixedOnePlaysAgain) {
    const std::string good = content.text(kScenario);
    ContentWatch watch(content.root(), kScenario);
    start(watch);
    ASSERT_EQ(harness.findAll<StoryScene>().size(), 1u);

    // The quotes are part of the search, so only a whole "add_sprite" value matches. The first one
    // in the file belongs to flow[0].command[0], the place named in the expected line.
    save(kScenario, replaced(good, "\"add_sprite\"", "\"add_sprit\""));
    lookAgain(watch);
    EXPECT_TRUE(harness.findAll<StoryScene>().empty());
    EXPECT_NE(screenText().find("\njson/Scenario/pure1_clear.json: flow[0].command[0].action: unknown action "
                                "\"add_sprit\""),
              std::string::npos)
        << screenText();

    save(kScenario, good);
    lookAgain(watch);
    EXPECT_EQ(harness.findAll<StoryScene>().size(), 1u);
    EXPECT_EQ(problemsScreen(), nullptr);
}

TEST_F(ContentWatchTest, ADeletedFileIsAProblemUntilItComesBack) {
    const std::string good = content.text(kStage);
    ContentWatch watch(content.root(), kStage);
    start(watch);
    MainScene* first = MainScene::getRunningMainScene();
    ASSERT_NE(first, nullptr);

    // No new modification time exists after a removal, so the watch has to treat the loss of the
    // file as a change in its own right.
    fs::remove(content.root() + kStage);
    lookAgain(watch);
    ASSERT_NE(problemsScreen(), nullptr);
    EXPECT_NE(screenText().find("\njson/Stage/pure1.json: file is missing\n"), std::string::npos)
        << screenText();
    harness.stepSeconds(1);
    // Staying missing must not count as a change at each look, or the problems screen would be
    // rebuilt over and over.
    EXPECT_FALSE(watch.pollNow()) << "still missing is no new change";

    save(kStage, good);
    lookAgain(watch);
    EXPECT_NE(MainScene::getRunningMainScene(), nullptr);
}

TEST_F(ContentWatchTest, TheFileIsLookedAtEveryHalfSecondAndASaveRestartsTheStage) {
    ContentWatch watch(content.root(), kStage);
    start(watch);
    MainScene* first = MainScene::getRunningMainScene();
    ASSERT_NE(first, nullptr);

    // The text is the same and only the modification time moves, so a reload here shows that the
    // watch does not go by the content alone.
    save(kStage, content.text(kStage));
    watch.tick(0.3);
    harness.stepFrames(1);
    EXPECT_EQ(MainScene::getRunningMainScene(), first) << "looked before half a second had passed";
    // The two ticks add up: 0.3 was too short for a look, and 0.3 + 0.2 reaches the half second.
    watch.tick(0.2);
    harness.stepFrames(1);
    MainScene* second = MainScene::getRunningMainScene();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the unchanged text saved again plays the stage afresh";
    // A further half second brings another look, which finds the time already seen and leaves the
    // running scene in place.
    watch.tick(0.5);
    harness.stepFrames(1);
    EXPECT_EQ(MainScene::getRunningMainScene(), second) << "no change, no reload";
}

TEST_F(ContentWatchTest, ManyProblemsFitTheScreenAndTheRestAreCounted) {
    std::string text = "{\"dest_power\": 3000";
    for (int i = 0; i < 80; ++i) text += ",\n\"misspelt_member_" + std::to_string(i) + "\": 1";
    // The broken file is written before the watch is created, so the problems screen is the first
    // scene to run and no poll is needed.
    save(kStage, text + "}");
    ContentWatch watch(content.root(), kStage);
    start(watch);
    ContentProblemsScene* screen = problemsScreen();
    ASSERT_NE(screen, nullptr);
    const size_t total = watch.getProblems().size();
    // The 80 misspelt members must not be all: the stage has to report at least one problem more,
    // so the total is read from the watch and not assumed to be 80.
    ASSERT_GT(total, 80u);
    EXPECT_GT(screen->getShownLines().size(), 10u);
    // Every problem is either shown or counted as hidden, so none is dropped without notice.
    EXPECT_EQ(screen->getShownLines().size() + screen->getHiddenCount(), total);
    EXPECT_NE(screenText().find("... and " + std::to_string(screen->getHiddenCount()) + " more problems"),
              std::string::npos)
        << screenText();
    EXPECT_NE(screenText().find("json/Stage/pure1.json: " + std::to_string(total) + " problems"),
              std::string::npos);
    // Height counts up from the bottom edge, so a list that is too long would go below 0, and a
    // line that was not wrapped or shortened would pass the right edge.
    for (const engine::Label* label : harness.findAll<engine::Label>()) {
        const engine::Rect box = label->getBoundingBox();
        EXPECT_GE(box.getMinY(), 0) << label->getString();
        EXPECT_LE(box.getMaxX(), screen->getContentSize().width) << label->getString();
    }
}

}  // namespace
