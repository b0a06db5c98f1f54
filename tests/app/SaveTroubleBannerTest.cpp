// The card that tells the player progress cannot be saved: it comes up over
// the running game when the disk refuses a write, says why, says so once a
// stretch, turns into a word that progress is saved again, and goes away.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/GameApplicationObject.h"
#include "app/SaveStoreNotice.h"
#include "app/SaveTroubleBanner.h"
#include "common/GameApplication.h"
#include "common/GameLanguage.h"
#include "engine/scene/Label.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "platform/fakes/FakeRewardedVideoKit.h"
#include "scenario/TitleScene.h"
#include "tests/common/SaveFixture.h"
#include "tests/engine/io/FaultInjectingVfs.h"
#include "tests/support/RecordingAudio.h"
#include "tests/support/TempDir.h"
#include "toolkit/SoundWrapper.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultInjectingVfs;

// Runs the whole application on a save store whose file access goes through a VFS that can be told
// to refuse writes. The tests drive it frame by frame and read the card back as text, so they
// depend on the process-wide instances set up here being renewed for each test.
class SaveTroubleBannerTest : public SaveFixture {
protected:
    // The fakes are in place before launch() starts the application, and the VFS is registered
    // before a store is opened by its name. The reset keeps a failure set by one test from
    // reaching the next.
    SaveTroubleBannerTest() {
        PhotoSharePlugin::install(std::make_unique<FakePhotoSharePlugin>(&log));
        RewardedVideoKit::install(std::make_unique<FakeRewardedVideoKit>(&log));
        testing_support::RecordingAudio::install();
        SoundWrapper::resetForTesting();
        FaultInjectingVfs::install();
        FaultInjectingVfs::reset();
    }
    // These instances are global and would outlive the test. The body of a destructor runs before
    // the members go, so the fakes that were given the address of log are dropped while log still
    // exists.
    ~SaveTroubleBannerTest() override {
        FaultInjectingVfs::reset();
        SaveTroubleBanner::destroyInstance();
        PhotoSharePlugin::destroyInstance();
        RewardedVideoKit::destroyInstance();
        engine::AudioEngine::destroyInstance();
        SoundWrapper::resetForTesting();
    }
    // The store is opened before the application starts, so the launch meets whatever already
    // stands in the folder. The application object is local and ends with this call; the scenes
    // are stepped by the harness afterwards. A failed ASSERT here leaves only launch(), not the
    // test that called it.
    void launch(const std::string& folder) {
        engine::SaveStoreOptions options;
        options.vfsName = FaultInjectingVfs::kName;
        // With no wait between retries, a few frames after the fault is lifted are enough for the
        // held writes to go out. The 0.1 second steps below rely on this.
        options.heldWritesRetryMs = 0;
        engine::SaveStore::open(folder, options);
        GameApplicationObject application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        harness.stepFrames(1);
    }
    // The card's two lines, "" when no card is up.
    std::string card() const {
        engine::Node* card = harness.findByName(SaveTroubleBanner::kName);
        if (!card) return "";
        auto text = [&](const char* name) {
            auto* label = dynamic_cast<engine::Label*>(card->getChildByName(name));
            // Differs from the empty string for no card, so a card that lacks a label fails a test
            // instead of passing as absent.
            return label ? label->getString() : "(none)";
        };
        return text(SaveTroubleBanner::kHeadlineName) + " | " + text(SaveTroubleBanner::kReasonName);
    }
    // Counts 60 frames to a second and drops the fraction: 0.1 seconds makes 6 frames.
    void stepSeconds(float seconds) { harness.stepFrames(int(seconds * 60)); }

    std::vector<std::string> log;
};

// Goes through two stretches of failed writes. The first proves that one stretch brings one card,
// the second that the telling starts afresh once writes have worked in between.
TEST_F(SaveTroubleBannerTest, AFullDiskIsToldOnceAStretchAndItsEndIsToldToo) {
    launch(harness.writablePath());
    ASSERT_FALSE(harness.findAll<TitleScene>().empty());
    EXPECT_EQ(card(), "");

    // The failure lasts until reset(), so the later write of 20 meets it too. Setting a value
    // still returns true, because the store holds the write instead of losing it.
    FaultInjectingVfs::failWrite(0, true, FaultInjectingVfs::Threads::Any,
                                 FaultInjectingVfs::WriteError::Full);
    ASSERT_TRUE(store().setIntegerForKey("System_Save_velmira", 10));
    stepSeconds(SaveTroubleBanner::kLookSeconds);
    EXPECT_EQ(card(), "いまはセーブできません | ディスクがいっぱい。空いたらセーブします。");
    stepSeconds(SaveTroubleBanner::kShownSeconds);
    EXPECT_EQ(card(), "") << "the card goes away by itself";
    ASSERT_TRUE(store().setIntegerForKey("System_Save_velmira", 20));
    stepSeconds(1);
    EXPECT_EQ(card(), "") << "the same stretch is told once";

    FaultInjectingVfs::reset();
    // These frames must pass before the fault is set again: the held writes go out, which ends the
    // first stretch. Without them the next failure would belong to the same stretch and bring no
    // card.
    stepSeconds(0.1f);
    EXPECT_FALSE(store().isHoldingWrites()) << "the banner's frames retry the held writes";
    FaultInjectingVfs::failWrite(0, true, FaultInjectingVfs::Threads::Any,
                                 FaultInjectingVfs::WriteError::Full);
    ASSERT_TRUE(store().setIntegerForKey("System_Save_velmira", 30));
    stepSeconds(SaveTroubleBanner::kLookSeconds);
    EXPECT_EQ(card(), "いまはセーブできません | ディスクがいっぱい。空いたらセーブします。")
        << "a new stretch is told again";
    FaultInjectingVfs::reset();
    stepSeconds(0.1f);
    EXPECT_EQ(card(), "またセーブできました | そのあいだに遊んだ分も、ぜんぶ残っています。");
    stepSeconds(SaveTroubleBanner::kShownSeconds);
    EXPECT_EQ(card(), "");
    // 30 was set while the disk refused writes, so reading it back backs up what the card
    // promises.
    EXPECT_EQ(store().getIntegerForKey("System_Save_velmira", 0), 30);
}

TEST_F(SaveTroubleBannerTest, ASaveThatIsNotAFileIsToldAtTheStartAndPlayGoesOn) {
    testing_support::TempDir dir;
    const std::string folder = dir.path() + "data/";
    const std::string save = folder + engine::SaveStore::kFileName;
    fs::create_directories(folder);
    // The pipe has to be there before launch(), which opens the store on this folder.
    ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0);
    launch(folder);
    ASSERT_EQ(store().state(), engine::SaveStoreState::NotAFile);
    harness.stepFrames(1);  // the first scene runs
    EXPECT_EQ(card(), "今回はセーブできません | セーブが名前つきパイプで、ファイルではありません。");
    // Waits a second longer than the card stays up, so a card that came straight back would be
    // caught.
    stepSeconds(SaveTroubleBanner::kShownSeconds + 1);
    EXPECT_EQ(card(), "") << "told once";
    EXPECT_FALSE(harness.findAll<TitleScene>().empty());
    EXPECT_TRUE(fs::is_fifo(save)) << "left as it was";
}

TEST_F(SaveTroubleBannerTest, InEnglishTheCardIsEnglish) {
    // Chosen before launch(), since the card comes up within the first frames.
    setCurrentLanguage(GameLanguage::English);
    testing_support::TempDir dir;
    const std::string folder = dir.path() + "data/";
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder + engine::SaveStore::kFileName).c_str(), 0644), 0);
    launch(folder);
    harness.stepFrames(1);
    EXPECT_EQ(card(), "Progress can't be saved this session | The save is a named pipe, not a file.");
}

// What stands at the save's path, through a link too, in both languages.
TEST_F(SaveTroubleBannerTest, ALinkAtTheSavePathIsNamedWithWhereItLeads) {
    launch(harness.writablePath());  // finds the strings files
    testing_support::TempDir dir;
    const std::string save = dir.path() + engine::SaveStore::kFileName;
    fs::create_symlink("/dev/null", save);
    const struct {
        GameLanguage language;
        const char* reason;
    } cases[] = {
        {GameLanguage::Japanese, "セーブが/dev/nullへのリンク（デバイス）で、ファイルではありません。"},
        {GameLanguage::English, "The save is a link to /dev/null, a device, not a file."},
    };
    // Asks linesFor directly, with no card on the screen. It takes no language, so the current one
    // is switched before each call.
    for (const auto& c : cases) {
        setCurrentLanguage(c.language);
        const SaveTroubleBanner::Lines lines =
            SaveTroubleBanner::linesFor(engine::SaveStoreState::NotAFile, {}, save);
        EXPECT_EQ(lines.reason, c.reason);
    }
}

// Pins a fault: a pipe or a device at the save's path was called a folder.
TEST(SaveStoreNoticeKinds, NameWhatStandsAtTheSavePath) {
    // Needs neither the fixture nor a running application, as saveStoreNotice gets the state as an
    // argument and looks at the path itself. The state is NotAFile in each row, so only what
    // stands on the disk can change the phrase.
    testing_support::TempDir dir;
    const std::string save = dir.path() + engine::SaveStore::kFileName;
    const struct {
        const char* name;
        // An ASSERT inside one of these lambdas leaves the lambda only; the comparison in the loop
        // still runs.
        void (*make)(const std::string& path);
        const char* phrase;
    } cases[] = {
        {"folder", [](const std::string& path) { fs::create_directory(path); }, "a folder"},
        {"fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, "a named pipe"},
        {"link to /dev/null", [](const std::string& path) { fs::create_symlink("/dev/null", path); },
         "a link to /dev/null, a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before made, because mkfifo and create_symlink fail on a path that
        // exists. A link is removed itself, not the device it leads to, and a missing path is no
        // error.
        fs::remove_all(save);
        c.make(save);
        EXPECT_EQ(saveStoreNotice(engine::SaveStoreState::NotAFile, save, "", 0),
                  "velmira: the save " + save + " is " + c.phrase +
                      ", not a file; playing in memory, nothing will be saved this session\n");
    }
}

}  // namespace
