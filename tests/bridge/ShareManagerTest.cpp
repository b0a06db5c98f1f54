/*
 * Drives a share from the button tap, or a direct showShareDialog call, through the saved picture
 * and the dialog to the reported end of the post and the reward it earns. The Sharing fixture
 * installs a fake photo plugin and a counting present hook before a scene runs, and its helpers
 * look at whatever scene the harness is running. The dialog opens after the picture has been
 * saved, so a test waits for it before tapping its parts, and then reports the end of the post
 * itself. The last two tests need no scene: they call the static functions that place the
 * thumbnail and name the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/NativeBridge.h"
#include "bridge/ShareHooks.h"
#include "bridge/ShareManager.h"
#include "common/GameApplication.h"
#include "common/LocalizedString.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/PhotoSharePlugin.h"
#include "platform/fakes/FakePhotoSharePlugin.h"
#include "stage/ItemManager.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/DialogBase.h"
#include "toolkit/LoadingLayer.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

namespace fs = std::filesystem;

std::string text(const char* key) {
    return localizedString(key, "");
}
std::string presentNotice(const std::string& name) {
    return fillLocalizedFormat(text("[%s] Item recieved"), {name});
}
// In seconds, 86,400: one step lands at the same time on the next day.
constexpr double kDay = 24 * 3600;

class Sharing : public StageFixture {
protected:
    Sharing() {
        auto fake = std::make_unique<FakePhotoSharePlugin>();
        // Taken before the move, which leaves `fake` null; the pointer observes the installed
        // plugin and does not own it.
        facebook = fake.get();
        PhotoSharePlugin::install(std::move(fake));
        // The random present is the item manager's own rule; here every
        // stage present is "Present N".
        ShareHooks hooks = ShareHooks::installed();
        // The other hooks keep what was installed, as this is a changed copy. The count rises
        // before it is read, so the first present is "Present 1".
        hooks.presentRandomItem = [this] { return "Present " + std::to_string(++presents); };
        UpwardCalls<ShareHooks>::install(hooks);
    }

    MainScene* runMain() { return runStage(writeStage("s.json", R"({"dest_power": 100})")); }

    // Looked up afresh on each call, so a closed dialog gives null and not a stale pointer.
    engine::Node* dialog() const { return harness.runningScene()->getChildByTag(ShareManager::kDialogTag); }
    // Null both for a closed dialog and for a part the open dialog lacks; a test for a missing
    // part has to show separately that the dialog is open.
    engine::Node* part(int tag) const {
        engine::Node* open = dialog();
        return open ? harness.findByTag(tag, open) : nullptr;
    }
    bool loadingShown() const {
        return harness.runningScene()->getChildByTag(LoadingLayer::kLoadingTag) != nullptr;
    }

    // Steps until the saved picture has opened the dialog.
    void waitForDialog() {
        // Each round lets the pending saves finish, then steps a frame in which the dialog can
        // open. Twenty rounds bound the wait, so a dialog that stays away fails below instead of
        // hanging the suite.
        for (int i = 0; i < 20 && !dialog(); ++i) {
            engine::RenderTexture::waitForPendingSaves();
            harness.stepFrames(1);
        }
        ASSERT_NE(dialog(), nullptr) << "the share dialog did not open";
    }

    // The stage's share button, as the player taps it.
    void shareStage() {
        tapNode(harness.findByTag(MainScene::kShareButtonTag));
        waitForDialog();
    }

    // The share dialog is not among these: after a cancelled post it is still open while this list
    // is empty.
    std::vector<exDialog::DialogBase*> notices() { return harness.findAll<exDialog::DialogBase>(); }

    std::vector<std::string> tweets() const {
        std::vector<std::string> out;
        for (const std::string& call : host->calls) {
            // rfind from position 0 can match only at the very start, which makes it a prefix
            // test.
            if (call.rfind("tweet(", 0) == 0) out.push_back(call);
        }
        return out;
    }

    std::vector<fs::path> shareFiles() const {
        std::vector<fs::path> out;
        const fs::path folder = fs::path(harness.writablePath()) / ShareManager::kFolder;
        // directory_iterator throws on a missing folder, so no folder counts as no files.
        if (!fs::exists(folder)) return out;
        for (const auto& entry : fs::directory_iterator(folder)) out.push_back(entry.path());
        return out;
    }

    // A post the host reports as ended.
    void tweetAndEnd(bool success) {
        tapNode(part(ShareManager::kTwitterButtonTag));
        host->reportShareEnd(success);
        harness.stepFrames(1);
    }

    FakePhotoSharePlugin* facebook = nullptr;
    // Raised by the hook alone, so an unchanged count shows that no random present was drawn.
    int presents = 0;
};

// Two limits hold at once: one present a day, and a count that starts at ten and reads 9 after the
// first present. The clock and the count are moved separately to tell the two apart.
TEST_F(Sharing, AStageShareEarnsOnePresentADayAndTenInAll) {
    runMain();
    shareStage();
    ASSERT_FALSE(loadingShown());
    tweetAndEnd(true);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->message, presentNotice("Present 1"));
    EXPECT_NE(dialog(), nullptr) << "the share dialog closes with the notice";
    tapNode(notices()[0]->firstButton);
    harness.stepFrames(1);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(GameApplication::getLeftSharePresentCnt("stage"), 9);

    // The same day: the dialog closes at once, with nothing.
    shareStage();
    tweetAndEnd(true);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(presents, 1);

    // The next day gives one again; with the count used up, no day does.
    engine::Clock::advanceForTesting(kDay);
    shareStage();
    tweetAndEnd(true);
    EXPECT_EQ(presents, 2);
    tapNode(notices()[0]->firstButton);
    // Two presents have been given by now. Setting the count to 0 and still moving to a new day
    // leaves the count as the one reason for withholding the third.
    GameApplication::setLeftSharePresentCnt("stage", 0);
    engine::Clock::advanceForTesting(kDay);
    shareStage();
    tweetAndEnd(true);
    EXPECT_EQ(presents, 2);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Sharing, TheTweetCarriesTheMessageThePhraseAndTheSavedPicture) {
    runMain();
    shareStage();
    tapNode(part(ShareManager::kTwitterButtonTag));
    // No end is reported in this test, so the overlay and the ad block are seen while the post is
    // still pending.
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(StageManager::getInstance()->getBlockForegroundAd());
    const std::string path = ShareManager::getInstance()->getImagePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::path(path).parent_path().filename(), "tmp_share");
    // Message and phrase are joined with nothing between them. Comparing the whole list also
    // proves that one tap posts once.
    EXPECT_EQ(tweets(), std::vector<std::string>{"tweet(" + text("SHARE_MENT_STAGE") +
                                                 text("TWITTER_SHARE_PHRASE") + "," + path + ")"});
}

// A failure uses up neither the dialog nor the day's present: the count is 0 after it, and a
// second post from the same dialog raises it to 1.
TEST_F(Sharing, AFailedPostOnlyClosesTheLoadingOverlay) {
    runMain();
    shareStage();
    tweetAndEnd(false);
    EXPECT_FALSE(loadingShown());
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(presents, 0);
    tweetAndEnd(true);  // another try works
    EXPECT_EQ(presents, 1);
}

TEST_F(Sharing, TwoSharesInARowLeaveOnePictureInTheFolder) {
    runMain();
    shareStage();
    // Closed first, because waitForDialog returns at once while an earlier dialog is open.
    tapNode(part(ShareManager::kCloseButtonTag));
    // The stamp goes down to the second. With equal names the second save would replace the first,
    // and one file would remain even if the folder were not cleared.
    engine::Clock::advanceForTesting(2);  // another stamp, another name
    shareStage();
    const std::vector<fs::path> files = shareFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string(), ShareManager::getInstance()->getImagePath());
    EXPECT_EQ(files[0].extension(), ".jpg");
    // Years 2000 to 2099 give 100 to 199, so the test need not know the clock's reading; a full
    // year such as 2016 would start with 2.
    EXPECT_EQ(files[0].filename().string().rfind("share_1", 0), 0u) << "years since 1900 lead the stamp";
}

TEST_F(Sharing, AStagePictureIsCutAroundTheHeroineAndKeptOnTheScreen) {
    runMain();
    UnitBase* heroine = PlayerManager::getInstance()->playerUnit;
    ASSERT_NE(heroine, nullptr);
    // Moved before the share, since the cut follows where she stands: 40 - 265 = -225 and 60 - 130
    // = -70 are both raised to 0.
    heroine->setPosition(40, 60);  // by the lower-left corner
    shareStage();
    auto* thumb = dynamic_cast<engine::Sprite*>(part(ShareManager::kThumbnailTag));
    ASSERT_NE(thumb, nullptr);
    // The 530 x 460 region around her, pushed inside the 750 x 1334 screen:
    // against the left edge, and (picture rows running from the top) 460
    // rows above the picture's last.
    EXPECT_EQ(thumb->getTextureRect(), engine::Rect(0, 1334 - 460, 530, 460));
    // At half scale the cut takes 265 x 230 points, hung from its upper right corner.
    EXPECT_FLOAT_EQ(thumb->getScale(), 0.5f);
    EXPECT_EQ(thumb->getAnchorPoint(), engine::Vec2(1, 1));
}

TEST_F(Sharing, TheCloseButtonTellsTheCallerNotShared) {
    engine::Scene* scene = harness.runEmptyScene();
    // A list and not a flag, so that a missing answer and a repeated one both fail.
    std::vector<bool> answers;
    ASSERT_TRUE(ShareManager::getInstance()->showShareDialog(
        "evol", "m", scene, [&](bool shared) { answers.push_back(shared); }));
    waitForDialog();
    tapNode(part(ShareManager::kCloseButtonTag));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(ShareManager::getInstance()->getKind().empty());
}

TEST_F(Sharing, ANullLayerStartsNoShare) {
    harness.runEmptyScene();
    EXPECT_FALSE(ShareManager::getInstance()->showShareDialog("stage", "m", nullptr, nullptr));
    // Gives a share that had started after all two frames to show itself.
    harness.stepFrames(2);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_FALSE(loadingShown());
}

TEST_F(Sharing, AnEmptyMessageShowsNoLabelAndTweetsThePhraseAlone) {
    engine::Scene* scene = harness.runEmptyScene();
    ShareManager::getInstance()->showShareDialog("toku", "", scene, nullptr);
    waitForDialog();
    // part() is null for a closed dialog too; the thumbnail found next proves that only the label
    // is missing.
    EXPECT_EQ(part(ShareManager::kMessageTag), nullptr);
    EXPECT_NE(part(ShareManager::kThumbnailTag), nullptr);
    tapNode(part(ShareManager::kTwitterButtonTag));
    ASSERT_EQ(tweets().size(), 1u);
    // The phrase has to follow the bracket directly and end at the comma, so an empty message
    // leaves no stray text; the path is not compared.
    EXPECT_EQ(tweets()[0].rfind("tweet(" + text("TWITTER_SHARE_PHRASE") + ",", 0), 0u);
}

// The clock stands still and "evol" comes twice, so the daily limit of stage shares would show
// here if it applied.
TEST_F(Sharing, EvolutionAndSpecialSharesEarnItemOneEveryTime) {
    for (const char* kind : {"evol", "toku", "evol"}) {
        SCOPED_TRACE(kind);
        engine::Scene* scene = harness.runEmptyScene();
        std::vector<bool> answers;
        ShareManager::getInstance()->showShareDialog(kind, "m", scene,
                                                     [&](bool shared) { answers.push_back(shared); });
        waitForDialog();
        tweetAndEnd(true);
        ASSERT_EQ(notices().size(), 1u);
        EXPECT_EQ(notices()[0]->message,
                  presentNotice(ItemManager::getInstance()->getItemModel(1)["name"].string_value()));
        tapNode(notices()[0]->firstButton);
        EXPECT_EQ(answers, std::vector<bool>{true});
    }
    const auto& held = ItemManager::getInstance()->getHoldList();
    // The hold list carries over from scene to scene: three rounds, three copies of item 1.
    EXPECT_EQ(std::count(held.begin(), held.end(), 1), 3);
    EXPECT_EQ(presents, 0) << "only a stage share draws a random present";
}

// The count still reads its starting value of 10, so a share that earns nothing costs nothing
// either.
TEST_F(Sharing, AStageShareOffTheMainSceneEarnsNothing) {
    engine::Scene* scene = harness.runEmptyScene();
    ShareManager::getInstance()->showShareDialog("stage", "m", scene, nullptr);
    waitForDialog();
    tweetAndEnd(true);
    EXPECT_EQ(presents, 0);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(GameApplication::getLeftSharePresentCnt("stage"), 10);
}

TEST_F(Sharing, FacebookReportsEndThePostAsTheirKindSays) {
    // Success alone closes the dialog; a failed post and a failed login alone raise the error
    // notice. A permission or a completed login ends the overlay but leaves the dialog open for
    // another tap.
    struct Case {
        const char* name;
        std::function<void(FakePhotoSharePlugin&)> report;
        bool errorNotice;
        bool dialogStays;
    };
    const std::vector<Case> cases = {
        {"success", [](FakePhotoSharePlugin& f) { f.reportSharedSuccess(); }, false, false},
        {"cancel", [](FakePhotoSharePlugin& f) { f.reportSharedCancel(); }, false, true},
        {"failure", [](FakePhotoSharePlugin& f) { f.reportSharedFailed(); }, true, true},
        {"permission", [](FakePhotoSharePlugin& f) { f.reportPermission(true); }, false, true},
        {"login failed", [](FakePhotoSharePlugin& f) { f.reportLogin(false); }, true, true},
        {"login ok", [](FakePhotoSharePlugin& f) { f.reportLogin(true); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so a dialog or notice left by the one before is not
        // counted.
        engine::Scene* scene = harness.runEmptyScene();
        ShareManager::getInstance()->showShareDialog("other", "m", scene, nullptr);
        waitForDialog();
        tapNode(part(ShareManager::kFacebookButtonTag));
        EXPECT_TRUE(loadingShown());
        ASSERT_FALSE(facebook->requests.empty());
        EXPECT_EQ(facebook->requests.back().shareType, 2);
        EXPECT_EQ(facebook->requests.back().imagePath, ShareManager::getInstance()->getImagePath());
        c.report(*facebook);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(dialog() != nullptr, c.dialogStays);
        const auto shown = notices();
        // A share of the kind "other" earns no present, which is why success leaves the list empty
        // too.
        ASSERT_EQ(shown.size(), c.errorNotice ? 1u : 0u);
        if (c.errorNotice) {
            EXPECT_EQ(shown[0]->message, text("Facebook Share Error. Please check Facebook App"));
        }
    }
}

TEST_F(Sharing, ALoggedOutUserIsAskedForThePublishPermissionFirst) {
    facebook->loggedIn = false;
    ShareManager::getInstance()->showShareDialog("evol", "m", harness.runEmptyScene(), nullptr);
    waitForDialog();
    tapNode(part(ShareManager::kFacebookButtonTag));
    // The order of the log is what counts: the permission request comes before the dialog, and the
    // test reports no answer in between.
    ASSERT_EQ(facebook->calls.size(), 2u);
    EXPECT_EQ(facebook->calls[0], "requestPublishPermission(publish_actions)");
    EXPECT_EQ(facebook->calls[1].rfind("dialog(2,", 0), 0u);
}

// The region is 530 x 460. Centred on 640 x 1136 it starts at (640 - 530) / 2 = 55 and (1136 -
// 460) / 2 = 338; "evol" sits 50 lower and "toku" 150 higher. With the player at (300, 500) it
// starts at 300 - 265 = 35 and 500 - 130 = 370. The limits are 0 and 640 - 530 = 110 across, 0 and
// 1136 - 460 = 676 up, so (630, 1130) gives (110, 676) and not (365, 1000).
TEST(ShareThumbnail, TheRegionFollowsTheKindAndStaysOnTheScreen) {
    const engine::Size screen{640, 1136};
    struct Case {
        const char* kind;
        // Empty for no player, in which case a stage picture is centred like "other".
        std::optional<engine::Vec2> player;
        engine::Vec2 origin;
    };
    const std::vector<Case> cases = {
        {"other", std::nullopt, {55, 338}},
        {"evol", std::nullopt, {55, 288}},
        {"toku", std::nullopt, {55, 488}},
        {"stage", std::nullopt, {55, 338}},
        {"stage", engine::Vec2{300, 500}, {35, 370}},
        {"stage", engine::Vec2{40, 60}, {0, 0}},         // near the lower left
        {"stage", engine::Vec2{630, 1130}, {110, 676}},  // near the upper right
        {"evol", engine::Vec2{40, 60}, {55, 288}},       // only the stage follows her
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.player ? " with the player" : ""));
        // An empty optional must become a null pointer, as dereferencing it is undefined.
        const engine::Vec2 origin =
            ShareManager::thumbnailOrigin(c.kind, screen, c.player ? &*c.player : nullptr);
        EXPECT_FLOAT_EQ(origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(origin.y, c.origin.y);
    }
}

// 2016 - 1900 = 116, then 03 09 07 05 01 with leading zeros. The month counts from 1, as the 12
// below shows, unlike tm_mon with its 0 to 11.
TEST(ShareFileName, TheStampIsYearsSince1900ThenTwoDigitFields) {
    EXPECT_EQ(ShareManager::fileNameFor(116, 3, 9, 7, 5, 1), "share_1160309070501.jpg");
    EXPECT_EQ(ShareManager::fileNameFor(126, 12, 24, 23, 59, 58), "share_1261224235958.jpg");
}

}  // namespace
