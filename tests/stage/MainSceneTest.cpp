/*
 * Runs the main scene against a recorded host, video kit and audio, and checks its buttons, ads
 * and dialogs. The tests set what the host and kit report as ready, step frames so the scene
 * notices, tap nodes and read the recorded calls. Much of it follows one path: a watched video
 * leads to a fever a second later, and the end of that fever starts an hour's cooldown of the
 * movie button. The last fever time lives in both the save and the scene, so several tests compare
 * the two.
 */
#include <gtest/gtest.h>

#include <climits>

#include "app/GameApplicationObject.h"
#include "bridge/WebAdLayer.h"
#include "common/GameApplication.h"
#include "common/GameSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "stage/ItemDlgLayer.h"
#include "stage/MainScene.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/DialogBase.h"

namespace {

constexpr const char* kStage = R"({"bg_sprite": "res/Stage/BG/bg_pure.jpeg", "dest_power": 3000,
  "attr": "pure", "movable_top": 1000})";
constexpr const char* kOk = "playEffect(res/Sound/Public/SE/Ok.wav)";

StageManager* stage() {
    return StageManager::getInstance();
}

// An unloadable picture gives an empty size instead of failing here. The layout test rejects an
// empty expected size, since a node without a picture could otherwise match it.
engine::Size imageSize(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite->getContentSize() : engine::Size();
}

// Finds a button that has no tag by its anchor point. It looks through direct children and returns
// the first exact match or null, so two buttons with the same anchor under one parent could not be
// told apart.
engine::Button* buttonAnchoredAt(engine::Node* parent, engine::Vec2 anchor) {
    for (engine::Node* child : parent->getChildren()) {
        auto* button = dynamic_cast<engine::Button*>(child);
        if (button && button->getAnchorPoint() == anchor) return button;
    }
    return nullptr;
}

// Matches the text anywhere in the trace, including calls made earlier. Clear the audio first when
// the question is what a single tap played. Several calls in a row can be matched at once, joined
// by "; ".
bool played(const testing_support::RecordingAudio& audio, const std::string& call) {
    return audio.trace().find(call) != std::string::npos;
}

class Main : public StageFixture {
protected:
    // Host readiness is set before the scene runs, and one frame is stepped so that the movie
    // button has taken it up and can be tapped.
    MainScene* runReady() {
        host->maioReady = true;
        MainScene* scene = runStage(writeStage("s.json", kStage));
        harness.stepFrames(1);
        return scene;
    }
};

// Compares each piece with a row of expected tag, anchor, position and size. Sizes come from the
// picture files themselves, so swapping a picture for one of another size does not break the test,
// while moving a piece does. A tag of -1 marks a piece that was given none.
TEST_F(Main, LayoutOfTheHeadsUpDisplay) {
    MainScene* scene = runStage(writeStage("s.json", kStage));
    ASSERT_NE(scene, nullptr);
    engine::Node* layer = stage()->getStageLayer();
    struct Row {
        const char* what;
        engine::Node* node;
        int tag;
        engine::Vec2 anchor, position;
        engine::Size size;
    };
    const std::string gui = "res/Stage/GUI/";
    const Row rows[] = {
        {"share", scene->getChildByTag(201), 201, {0, 1}, {20, 1304}, imageSize(gui + "btn_share.png")},
        {"items", scene->getChildByTag(101), 101, {0, 1}, {170, 1324}, imageSize(gui + "btn_item.png")},
        {"movie", scene->getMovieButton(), -1, {0, 0}, {20, 150}, imageSize(gui + "btn_movie_on.png")},
        {"album", buttonAnchoredAt(scene, {1, 0}), -1, {1, 0}, {750, 150}, imageSize(gui + "btn_album.png")},
        {"background",
         layer->getChildByTag(501),
         501,
         {0.5f, 0.5f},
         {375, 667},
         imageSize("res/Stage/BG/bg_pure.jpeg")},
        {"meter frame",
         stage()->getPokauter()->getFrame(),
         -1,
         {1, 1},
         {750, 1324},
         imageSize(gui + "Pokauter/poka_blue.png")},
        {"ad panel", harness.findAll<WebAdLayer>(scene).at(0), -1, {0, 0}, {235, 160}, {300, 180}},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.node, nullptr) << row.what;
        EXPECT_EQ(row.node->getTag(), row.tag) << row.what;
        // Where a node ignores its anchor for positioning, the anchor has no effect on where it
        // lands, so the row's value is not compared.
        if (!row.node->isIgnoreAnchorPointForPosition()) {
            EXPECT_EQ(row.node->getAnchorPoint(), row.anchor) << row.what;
        }
        EXPECT_EQ(row.node->getPosition(), row.position) << row.what;
        EXPECT_EQ(row.node->getContentSize(), row.size) << row.what;
        EXPECT_NE(row.size, engine::Size()) << row.what << ": its picture is missing";
    }
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(stage()->getPokauter()->getLocalZOrder(), 10000);
    engine::Label* countdown = scene->getMovieCountdownLabel();
    ASSERT_NE(countdown, nullptr);
    // The label is centred across the button by half the button's width, so its x follows the
    // picture while its y is fixed at 52.
    EXPECT_EQ(countdown->getPosition(),
              engine::Vec2(scene->getMovieButton()->getContentSize().width / 2, 52));
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_FALSE(scene->getMovieButton()->isEnabled());
}

TEST_F(Main, CreationRecordsTheStageShowsTheFooterAndListensToTheKitUntilItGoes) {
    const std::string appId = GameSettings::rewardedVideoAppId();
    runStage(writeStage("s.json", kStage));
    EXPECT_EQ(store().getStringForKey("System_Save_now_json", ""), "s.json");
    EXPECT_TRUE(host->footerVisible);
    EXPECT_EQ(kit->calls.back(), "setDelegate(" + appId + ")");
    EXPECT_NE(kit->delegateFor(appId), nullptr);

    // Replacing the scene must undo what its creation set up: the footer goes, the kit loses its
    // delegate and the stage manager drops its layer. A delegate left behind would point at a
    // destroyed scene.
    harness.runEmptyScene();
    EXPECT_FALSE(host->footerVisible);
    EXPECT_EQ(kit->delegateFor(appId), nullptr);
    EXPECT_EQ(stage()->getStageLayer(), nullptr) << "the stage manager went with the scene";
}

// The expected labels fit last fever + 3599 - now. A fever that ended just now leaves 3599 s,
// shown as 59:59; one 3540 s ago leaves 59 s, shown as 00:59. A time one second ahead leaves 3600
// s, and the hours field appears: 01:00:00. At 3599 s ago nothing is left and the button is
// enabled again.
TEST_F(Main, MovieButtonStatesAndCountdownLabels) {
    struct Case {
        const char* what;
        int lastFeverFromNow;  // seconds; INT_MIN: never had a fever
        bool maioReady, kitPrepared, fever;
        bool enabled, labelShown;
        const char* label;
    };
    const int never = INT_MIN;
    const Case cases[] = {
        {"never had a fever", never, true, false, false, true, false, ""},
        {"only the kit is ready", never, false, true, false, true, false, ""},
        {"nothing ready", never, false, false, false, false, false, ""},
        {"a fever running", never, true, true, true, false, false, ""},
        {"a fever just ended", 0, true, false, false, false, true, "59:59"},
        {"59 s left", -3540, true, false, false, false, true, "00:59"},
        {"an hour left", 1, true, false, false, false, true, "01:00:00"},
        {"cooled down", -3599, true, false, false, true, false, ""},
    };
    for (const Case& c : cases) {
        host->maioReady = c.maioReady;
        kit->prepared = c.kitPrepared;
        const int now = int(engine::Clock::nowSeconds());
        // Zero in the save stands for no fever so far, so the button then depends on the videos
        // alone and no countdown is shown.
        store().setIntegerForKey("System_Save_last_fever",
                                 c.lastFeverFromNow == never ? 0 : now + c.lastFeverFromNow);
        MainScene* scene = runStage(writeStage("s.json", kStage));
        // The fever must start after the scene runs, because the stage it belongs to is created
        // there. It then outweighs both videos being ready.
        if (c.fever) stage()->startFever();
        harness.stepFrames(2);
        EXPECT_EQ(scene->getMovieButton()->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(scene->getMovieCountdownLabel()->isVisible(), c.labelShown) << c.what;
        if (c.labelShown) {
            EXPECT_EQ(scene->getMovieCountdownLabel()->getString(), c.label) << c.what;
        }
    }
}

// The assertion on the disabled button comes first, as the silence would otherwise prove nothing.
// Neither the click sound nor the dialog may appear.
TEST_F(Main, ADisabledMovieButtonStaysSilent) {
    MainScene* scene = runStage(writeStage("s.json", kStage));
    harness.stepFrames(1);
    ASSERT_FALSE(scene->getMovieButton()->isEnabled());
    audio->clear();
    tapNode(scene->getMovieButton());
    EXPECT_EQ(audio->trace(), "");
    EXPECT_EQ(scene->getChildByTag(MainScene::kMovieDialogTag), nullptr);
}

TEST_F(Main, WatchingTheHostVideoGivesAFeverOneSecondAfterItClosesThenACooldown) {
    MainScene* scene = runReady();
    ASSERT_TRUE(scene->getMovieButton()->isEnabled());
    audio->clear();
    tapNode(scene->getMovieButton());
    EXPECT_TRUE(played(*audio, kOk));
    engine::Node* dialog = scene->getChildByTag(MainScene::kMovieDialogTag);
    ASSERT_NE(dialog, nullptr);

    tapNode(harness.findByTag(MainScene::kViewButtonTag, dialog));
    EXPECT_EQ(host->count("showMaioMovieAd"), 1);
    EXPECT_TRUE(played(*audio, "stopAllEffects; pauseBackgroundMusic"));
    EXPECT_EQ(scene->getChildByTag(MainScene::kMovieDialogTag), nullptr);
    // Playing the video takes the player out of the game, so the interstitial on the next return
    // is blocked from this moment.
    EXPECT_TRUE(stage()->getBlockForegroundAd());

    host->reportMovieAdClosed();
    EXPECT_TRUE(played(*audio, "resumeBackgroundMusic"));
    EXPECT_FALSE(scene->getMovieButton()->isEnabled());
    // The two steps bracket the one-second delay: nothing at 0.95 s, and a fever at 1.05 s.
    // Fifteen seconds less the few hundredths already run stay above 14.5.
    harness.stepSeconds(0.95);
    EXPECT_FLOAT_EQ(stage()->getFeverTimeLeft(), 0);
    harness.stepSeconds(0.1);
    EXPECT_GT(stage()->getFeverTimeLeft(), 14.5f);
    EXPECT_FALSE(scene->getMovieCountdownLabel()->isVisible());

    // About 16 s have now passed since the close, one of delay and fifteen of fever, so the
    // cooldown has just begun and shows its first value.
    harness.stepSeconds(15);
    EXPECT_EQ(scene->getMovieCountdownLabel()->getString(), "59:59");
    EXPECT_TRUE(scene->getMovieCountdownLabel()->isVisible());
    EXPECT_EQ(savedInt("last_fever"), scene->getLastFeverTime());
}

TEST_F(Main, WithoutAHostVideoTheKitPlaysOrTheGameSaysNoneIsReady) {
    const std::string appId = GameSettings::rewardedVideoAppId();
    for (bool kitPrepared : {true, false}) {
        MainScene* scene = runReady();
        // Readiness is taken away after runReady has enabled the button, so the dialog can still
        // be opened. The choice of video is therefore tested at the moment the view button is
        // pressed, not when the button was enabled.
        host->maioReady = false;
        kit->prepared = kitPrepared;
        tapNode(scene->getMovieButton());
        tapNode(
            harness.findByTag(MainScene::kViewButtonTag, scene->getChildByTag(MainScene::kMovieDialogTag)));
        const auto dialogs = harness.findAll<exDialog::DialogBase>();
        if (kitPrepared) {
            EXPECT_EQ(kit->calls.back(), "play(" + appId + ")");
            EXPECT_TRUE(dialogs.empty());
        } else {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0]->message, "Movie Ad not yet ready");
        }
    }
}

// Walks the kit's reports in the order prepare, start, failure, close. Start pauses the director
// and stops its animation; the failure undoes both and also marks the video as no longer prepared.
// The reward hangs on the close report and arrives after the same one-second delay as for the
// host's video.
TEST_F(Main, KitReportsPauseAndResumeTheGameAndItsCloseIsTheReward) {
    MainScene* scene = runReady();
    const std::string appId = GameSettings::rewardedVideoAppId();
    kit->reportPrepareSuccess(appId);
    EXPECT_TRUE(scene->isRewardedVideoPrepared());
    kit->reportStartPlaying(appId);
    EXPECT_TRUE(engine::Director::getInstance()->isPaused());
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    kit->reportFailedPlaying(appId);
    EXPECT_FALSE(scene->isRewardedVideoPrepared());
    EXPECT_FALSE(engine::Director::getInstance()->isPaused());
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    // Two seconds is well past the reward delay, so a fever wrongly started by the failure would
    // be visible here.
    harness.stepSeconds(2);
    EXPECT_FLOAT_EQ(stage()->getFeverTimeLeft(), 0) << "a failure alone gives no fever";
    kit->reportAdClose(appId);
    harness.stepSeconds(1.1);
    EXPECT_GT(stage()->getFeverTimeLeft(), 0);
}

TEST_F(Main, ItemButtonHidesTheFooterAndOpensTheItemDialogWhichTheClearHides) {
    MainScene* scene = runStage(writeStage("s.json", kStage));
    audio->clear();
    tapNode(scene->getChildByTag(MainScene::kItemButtonTag));
    EXPECT_TRUE(played(*audio, kOk));
    EXPECT_FALSE(host->footerVisible);
    engine::Node* dialog = scene->getChildByTag(MainScene::kItemDialogTag);
    ASSERT_NE(dynamic_cast<ItemDlgLayer*>(dialog), nullptr);

    // The stage clear hides an open item dialog; closing it brings the footer back.
    stage()->stageClear();
    EXPECT_FALSE(dialog->isVisible());
    // The dialog is shown again by hand because the clear left it hidden but still in the scene,
    // and its close button has to be tapped.
    dialog->setVisible(true);
    tapNode(buttonAnchoredAt(dialog, {0, 0}));  // its close button
    EXPECT_EQ(scene->getChildByTag(MainScene::kItemDialogTag), nullptr);
    EXPECT_TRUE(host->footerVisible);
}

TEST_F(Main, ReturningToMainPlayShowsAnInterstitialUnlessTheGameSentThePlayerOut) {
    GameApplicationObject application;
    MainScene* scene = runReady();
    // The save is changed behind the running scene's back. The scene still holds its earlier value
    // until the return to the foreground makes it read the save again.
    store().setIntegerForKey("System_Save_last_fever", 777);
    application.applicationWillEnterForeground();
    EXPECT_EQ(host->count("showInterstitialAd"), 1);
    EXPECT_EQ(scene->getLastFeverTime(), 777) << "the fever time is read again";

    // The view button sends the player out to a video: the next return shows no ad, the one after does.
    tapNode(scene->getMovieButton());
    // Opening the movie dialog does not block the ad; the view button does. The block is used up
    // by one return, which is why the third return raises the count to 2.
    tapNode(harness.findByTag(MainScene::kViewButtonTag, scene->getChildByTag(MainScene::kMovieDialogTag)));
    application.applicationWillEnterForeground();
    EXPECT_EQ(host->count("showInterstitialAd"), 1);
    EXPECT_FALSE(stage()->getBlockForegroundAd());
    application.applicationWillEnterForeground();
    EXPECT_EQ(host->count("showInterstitialAd"), 2);

    harness.runEmptyScene();
    application.applicationWillEnterForeground();
    EXPECT_EQ(host->count("showInterstitialAd"), 2) << "other scenes simply go on";
}

}  // namespace
