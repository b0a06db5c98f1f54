// The tutorial played as a new player plays it: the talk, the marks and the
// actions each phase waits for, through the item's use, the clear and the
// evolution to the story that follows; the skip question; pieces that are
// missing only lose their marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "common/GameUtil.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Json.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ListView.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryScene.h"
#include "stage/EvolutionScene.h"
#include "stage/ItemDlgLayer.h"
#include "stage/ItemManager.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"
#include "stage/TutorialScene.h"
#include "stage/UpperScreens.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/DialogBase.h"
#include "toolkit/TouchMeMark.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

constexpr const char* kClearScript = "json/Scenario/tutorial_clear.json";
// The middle of the screen: the talk's while it runs, empty stage otherwise.
constexpr engine::Vec2 kScreenMiddle{375, 1000};

TouchMeMark* markOn(const engine::Node* node) {
    return node ? dynamic_cast<TouchMeMark*>(node->getChildByTag(TutorialScene::kMarkTag)) : nullptr;
}

engine::Button* useButtonOf(engine::Node* cell) {
    for (engine::Node* child : cell->getChildren()) {
        if (auto* button = dynamic_cast<engine::Button*>(child)) return button;
    }
    return nullptr;
}

class Tutorial : public StageFixture {
public:  // the rows of the tables below reach in too
    TutorialScene* start() {
        harness.run(TutorialScene::createScene());
        scene = dynamic_cast<TutorialScene*>(MainScene::getRunningMainScene());
        return scene;
    }
    [[nodiscard]] ScriptManager* talk() const { return dynamic_cast<ScriptManager*>(scene->getTalk()); }
    [[nodiscard]] int phase() const { return scene->getPhase(); }
    [[nodiscard]] engine::Node* child(int tag) const { return scene->getChildByTag(tag); }
    [[nodiscard]] ItemDlgLayer* itemDialog() const {
        return dynamic_cast<ItemDlgLayer*>(child(MainScene::kItemDialogTag));
    }
    [[nodiscard]] engine::Node* firstCell() const {
        ItemDlgLayer* dialog = itemDialog();
        auto* list = dialog && dialog->getTab1Page()
                         ? dynamic_cast<engine::ListView*>(
                               dialog->getTab1Page()->getChildByTag(ItemDlgLayer::kListViewTag))
                         : nullptr;
        return list && !list->getItems().empty() ? list->getItem(0) : nullptr;
    }
    [[nodiscard]] engine::LayerColor* scoreArea() const {
        Pokauter* meter = StageManager::getInstance()->getPokauter();
        return meter ? meter->getScoreArea() : nullptr;
    }

    // A tap on the talk, which must be running (paused, it lets taps through to the stage).
    void tapTalk() {
        ASSERT_TRUE(talk()->isActive()) << "the talk is paused at step " << talk()->getCurrentIndex();
        harness.tap(kScreenMiddle);
        harness.stepFrames(2);
    }
    // Steps until the phase is reached (a few seconds at most); false when it is not.
    bool untilPhase(int wanted, double seconds = 3) {
        for (int frame = 0; frame < seconds * 60 && phase() < wanted; ++frame) harness.stepFrames(1);
        return phase() == wanted;
    }
    // Taps each live mob in turn until it is hunted.
    void huntEveryMob() {
        std::list<UnitBase*>& live = EnemyManager::getInstance()->liveList;
        for (int round = 0; round < 10 && !live.empty(); ++round) {
            UnitBase* mob = live.front();
            const float height = mob->modelSprite ? mob->modelSprite->getContentSize().height : 0;
            harness.tap(mob->getPosition() + engine::Vec2(0, height * 0.5f));
            for (int frame = 0; frame < 15 * 60 && std::find(live.begin(), live.end(), mob) != live.end();
                 ++frame) {
                harness.stepFrames(1);
            }
        }
    }
    // Taps the first cell's use button and confirms.
    void useTheItem() {
        engine::Node* cell = firstCell();
        ASSERT_NE(cell, nullptr);
        tapNode(useButtonOf(cell));
        auto questions = harness.findAll<exDialog::DialogBase>(itemDialog());
        ASSERT_EQ(questions.size(), 1u);
        tapNode(questions.front()->firstButton);
    }
    // Plays on as a player does until the phase is reached (or passed
    // within the same tap): she reads on
    // while the talk runs and does what it asks while it is paused.
    void playUntil(int wanted) {
        for (int turn = 0; turn < 100 && phase() < wanted; ++turn) {
            harness.stepFrames(1);
            if (phase() >= wanted) break;
            const auto& drops = StageManager::getInstance()->getDropItems();
            if (talk()->isActive()) {
                tapTalk();
            } else if (phase() <= 2) {
                huntEveryMob();
            } else if (phase() == 20 && !drops.empty()) {
                tapNode(drops.front().get());
            } else if (phase() == 23 && child(MainScene::kItemButtonTag)) {
                tapNode(child(MainScene::kItemButtonTag));
            } else if (phase() == 29) {
                useTheItem();
                harness.stepSeconds(3);
            }
        }
        ASSERT_GE(phase(), wanted);
    }

    TutorialScene* scene = nullptr;
};

TEST_F(Tutorial, APlayerGoesFromTheFirstLineThroughTheEvolutionToTheClearStory) {
    store().setStringForKey("System_Save_staging_mobs", " 102 103");
    ASSERT_NE(start(), nullptr);
    ASSERT_NE(talk(), nullptr);
    // The mobs left from an earlier visit are gone; the talk runs over the stage.
    EXPECT_TRUE(EnemyManager::getInstance()->liveList.empty());
    EXPECT_EQ(talk()->getRootLayer()->getParent(), scene);
    EXPECT_EQ(talk()->getRootLayer()->getLocalZOrder(), TutorialScene::kTalkZOrder);
    EXPECT_TRUE(talk()->getRootLayer()->isVisible());
    EXPECT_FALSE(scene->getMovieButton()->isEnabled());
    EXPECT_EQ(phase(), 0);
    harness.stepSeconds(1);
    EXPECT_TRUE(EnemyManager::getInstance()->liveList.empty()) << "the mobs come only when the talk pauses";

    tapTalk();
    ASSERT_TRUE(untilPhase(2));
    const auto& live = EnemyManager::getInstance()->liveList;
    ASSERT_EQ(live.size(), 3u);
    for (UnitBase* mob : live) {
        ASSERT_NE(markOn(mob), nullptr) << mob->modelId;
        EXPECT_EQ(markOn(mob)->getPosition(), engine::Vec2(0, 180));
    }
    huntEveryMob();
    ASSERT_TRUE(untilPhase(5));
    EXPECT_GT(savedInt("velmira"), 0);

    engine::LayerColor* area = scoreArea();
    ASSERT_NE(area, nullptr);
    const float areaWidth = area->getContentSize().width;
    ASSERT_NE(markOn(area), nullptr);
    EXPECT_EQ(markOn(area)->getPosition(), engine::Vec2(areaWidth * 0.25f, 10));
    tapTalk();
    EXPECT_EQ(phase(), 5) << "the left number is shown until the talk pauses";
    tapTalk();
    ASSERT_TRUE(untilPhase(8));
    ASSERT_NE(markOn(area), nullptr);
    EXPECT_EQ(markOn(area)->getPosition(), engine::Vec2(areaWidth * 0.68f, 10));

    tapTalk();
    ASSERT_TRUE(untilPhase(11));
    EXPECT_EQ(markOn(area), nullptr);
    engine::Button* movie = scene->getMovieButton();
    ASSERT_NE(markOn(scene), nullptr);
    EXPECT_EQ(markOn(scene)->getPosition(),
              movie->getPosition() +
                  engine::Vec2(movie->getContentSize().width / 2, movie->getContentSize().height / 2));
    tapTalk();
    tapTalk();
    ASSERT_TRUE(untilPhase(14));
    EXPECT_EQ(markOn(scene), nullptr);
    tapTalk();
    ASSERT_TRUE(untilPhase(17));
    engine::Node* share = child(MainScene::kShareButtonTag);
    ASSERT_NE(markOn(scene), nullptr);
    EXPECT_EQ(markOn(scene)->getPosition(),
              share->getPosition() +
                  engine::Vec2(share->getContentSize().width / 2, -0.7f * share->getContentSize().height));

    tapTalk();
    ASSERT_TRUE(untilPhase(20));
    EXPECT_EQ(markOn(scene), nullptr);
    const auto& drops = StageManager::getInstance()->getDropItems();
    ASSERT_EQ(drops.size(), 1u);
    ASSERT_NE(markOn(drops.front().get()), nullptr);
    tapTalk();  // "pick it up"; the talk pauses
    tapNode(drops.front().get());
    ASSERT_TRUE(untilPhase(23));
    EXPECT_EQ(ItemManager::getInstance()->getHoldList(), std::list<int>{1});
    EXPECT_EQ(store().getStringForKey("System_Save_item_holds", ""), "") << "the lesson's item is not saved";

    engine::Node* itemButton = child(MainScene::kItemButtonTag);
    ASSERT_NE(markOn(itemButton), nullptr);
    EXPECT_EQ(markOn(itemButton)->getPosition(), engine::Vec2(101, 20));
    tapNode(itemButton);
    ASSERT_TRUE(untilPhase(26));
    ASSERT_NE(itemDialog(), nullptr);
    EXPECT_TRUE(itemDialog()->isTutorialMode());
    EXPECT_EQ(markOn(itemButton), nullptr);
    engine::Node* cell = firstCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(markOn(cell), nullptr);
    EXPECT_EQ(markOn(cell)->getPosition(), engine::Vec2(230, 10));
    EXPECT_EQ(markOn(cell)->getGlobalZOrder(), 10);

    tapTalk();  // "press use"
    ASSERT_TRUE(untilPhase(29));
    EXPECT_EQ(markOn(cell)->getPosition(), engine::Vec2(500, 40));
    tapTalk();  // "go on, use it": the talk pauses and lets the dialog have the taps
    EXPECT_FALSE(talk()->isActive());
    useTheItem();
    ASSERT_TRUE(untilPhase(31, 5));
    EXPECT_TRUE(talk()->isActive());
    EXPECT_GT(StageManager::getInstance()->getClearCountDown(), 0);

    // The clear hands over through the evolution to the tutorial's clear story.
    harness.stepSeconds(StageManager::kClearSeconds + 1.5);
    auto evolutions = harness.findAll<EvolutionScene>();
    ASSERT_EQ(evolutions.size(), 1u);
    EXPECT_EQ(evolutions.front()->getPhase(), 1);
    bool offeredTheShare = false;
    for (int tap = 0; tap < 10 && harness.findAll<StoryScene>().empty(); ++tap) {
        harness.tap({375, 700});
        offeredTheShare = declineShare() || offeredTheShare;  // the new form may be shared
        harness.stepSeconds(2);
    }
    EXPECT_TRUE(offeredTheShare);
    auto stories = harness.findAll<StoryScene>();
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories.front()->getPath(), kClearScript);
}

// Resuming a tutorial closed after its mobs came showed an interstitial at
// once: clearing the mobs the save put back counted as the last one leaving.
TEST_F(Tutorial, ResumingWithMobsStagedClearsThemWithoutAnInterstitial) {
    store().setStringForKey("System_Save_staging_mobs", " 101 105 109");
    start();
    harness.stepFrames(2);
    EXPECT_TRUE(EnemyManager::getInstance()->liveList.empty());
    EXPECT_EQ(store().getStringForKey("System_Save_staging_mobs", "?"), "");
    EXPECT_EQ(host->count("showInterstitialAd"), 0);
    // The lesson's own mobs, hunted in play, still bring one when the last goes.
    playUntil(3);
    EXPECT_EQ(host->count("showInterstitialAd"), 1);
}

// Elsewhere a mob walks off after 20 to 30 s; the lesson's mobs wait to be hunted.
TEST_F(Tutorial, ItsMobsNeverWalkOffWhileOnAStageTheyDo) {
    start();
    playUntil(1);
    ASSERT_EQ(EnemyManager::getInstance()->liveList.size(), 3u);
    harness.stepSeconds(60);
    EXPECT_EQ(EnemyManager::getInstance()->liveList.size(), 3u);
    EXPECT_EQ(phase(), 2) << "still waiting for the hunt";

    store().setStringForKey("System_Save_staging_mobs", " 101");
    runStage(writeStage("s.json", R"({"dest_power": 100, "movable_top": 1000})"));
    ASSERT_EQ(EnemyManager::getInstance()->liveList.size(), 1u);
    harness.stepSeconds(60);
    EXPECT_TRUE(EnemyManager::getInstance()->liveList.empty());
}

TEST_F(Tutorial, TheItemButtonOpensNothingBeforeTheItemLesson) {
    ASSERT_NE(start(), nullptr);
    tapTalk();  // the talk pauses for the mobs, the buttons can be reached
    ASSERT_TRUE(untilPhase(2));
    host->calls.clear();
    tapNode(child(MainScene::kItemButtonTag));
    EXPECT_EQ(itemDialog(), nullptr);
    EXPECT_NE(std::find(host->calls.begin(), host->calls.end(), "setVisibleFooterAd(0)"), host->calls.end());
}

// A story seen after the tutorial offers to skip it; skipping starts the
// attributes at 10, playing them at 0.
TEST_F(Tutorial, SkipQuestionSetsTheScoresTheChoiceAsks) {
    struct Row {
        const char* what;
        bool seenTheStory;
        bool skip;  // tap the first button (skip) or the second (play)
        int attribute;
        bool storyRuns;
    } rows[] = {
        {"skipped", true, true, 10, true},
        {"played after the question", true, false, 0, false},
        {"played without a question", false, false, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        store().setStringForKey("System_Save_story_opens", row.seenTheStory ? " 7" : "");
        PlayerManager::getInstance()->setPlayerAttrPure(-3);
        PlayerManager::getInstance()->setPlayerVelmira(77);
        ASSERT_NE(start(), nullptr);
        auto questions = harness.findAll<exDialog::DialogBase>(scene);
        ASSERT_EQ(questions.size(), row.seenTheStory ? 1u : 0u);
        if (row.seenTheStory) {
            EXPECT_FALSE(talk()->isActive());
            EXPECT_FALSE(talk()->getRootLayer()->isVisible());
            tapNode(row.skip ? questions.front()->firstButton : questions.front()->secondButton);
        }
        harness.stepFrames(2);
        EXPECT_EQ(savedInt("velmira"), 0);
        EXPECT_EQ(savedInt("attr_gyaru"), row.attribute);
        EXPECT_EQ(savedInt("attr_pure"), row.attribute);
        EXPECT_EQ(savedInt("attr_subcul"), row.attribute);
        auto stories = harness.findAll<StoryScene>();
        ASSERT_EQ(stories.size(), row.storyRuns ? 1u : 0u);
        if (row.storyRuns) {
            EXPECT_EQ(stories.front()->getPath(), kClearScript);
            continue;
        }
        EXPECT_TRUE(talk()->isActive());
        EXPECT_TRUE(talk()->getRootLayer()->isVisible());
        tapTalk();
        EXPECT_TRUE(untilPhase(2)) << "the phases run once the talk does";
    }
}

// A piece taken away before its phase loses only its mark; the lesson goes on.
TEST_F(Tutorial, AMissingPieceSkipsOnlyItsMark) {
    struct Row {
        const char* what;
        std::function<void(Tutorial&)> takeAway;
        int markPhase;  // the phase that shows its mark
        std::function<bool(Tutorial&)> markLeftOut;
    } rows[] = {
        {"the mobs' models", [](Tutorial&) { EnemyManager::getInstance()->modelMap.clear(); }, 5,
         [](Tutorial&) { return EnemyManager::getInstance()->liveList.empty(); }},
        {"the share button", [](Tutorial& t) { t.child(MainScene::kShareButtonTag)->removeFromParent(); }, 17,
         [](Tutorial& t) { return markOn(t.scene) == nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(start(), nullptr);
        row.takeAway(*this);
        playUntil(row.markPhase);
        EXPECT_TRUE(row.markLeftOut(*this));
        playUntil(TutorialScene::kLastPhase);
    }
}

TEST_F(Tutorial, WithoutAnItemButtonTheLessonOpensTheItemsItself) {
    ASSERT_NE(start(), nullptr);
    child(MainScene::kItemButtonTag)->removeFromParent();
    playUntil(26);
    ASSERT_NE(itemDialog(), nullptr);
    EXPECT_TRUE(itemDialog()->isTutorialMode());
    playUntil(TutorialScene::kLastPhase);
}

// The talk's root covers the screen and takes every tap while it runs, so
// the line after "press use" must pause it once more: without that pause
// the use button can never be reached.
TEST_F(Tutorial, TheUseButtonIsReachableOnlyThroughTheTalksLastPause) {
    const engine::Json shipped =
        readJsonFromFile(harness.defaultResourceRoot() + "/" + TutorialScene::kTalkPath);
    engine::Json::array steps = shipped["flow"].array_items();
    auto last = std::find_if(steps.rbegin(), steps.rend(),
                             [](const engine::Json& step) { return step["command"]["action"] == "pause"; });
    ASSERT_NE(last, steps.rend());
    engine::Json::object unpaused = last->object_items();
    unpaused.erase("command");
    *last = unpaused;
    engine::Json::object talkFile = shipped.object_items();
    talkFile["flow"] = steps;
    engine::FileUtils::getInstance().createDirectory(harness.writablePath() + "/json/Scenario");
    writeStage(TutorialScene::kTalkPath, engine::Json(talkFile).dump());

    ASSERT_NE(start(), nullptr);
    playUntil(29);
    engine::Node* cell = firstCell();
    ASSERT_NE(cell, nullptr);
    tapTalk();  // "go on, use it": the talk still runs
    ASSERT_TRUE(talk()->isActive());
    harness.tap(centreOf(useButtonOf(cell)));
    EXPECT_TRUE(harness.findAll<exDialog::DialogBase>(itemDialog()).empty()) << "the talk took the tap";
    EXPECT_EQ(phase(), 29);
}

TEST_F(Tutorial, ARejectedTalkIsNotShownAndThePhasesDoNotWaitForIt) {
    UpwardCalls<UpperScreens>::install({.storyScene = nullptr,
                                        .topMenu = nullptr,
                                        .talkScript = [](const std::string&) -> std::unique_ptr<TalkScript> {
                                            auto script = std::make_unique<ScriptManager>();
                                            script->init("json/Scenario/no_such_talk.json");
                                            return script;
                                        }});
    ASSERT_NE(start(), nullptr);
    EXPECT_EQ(scene->getTalk()->getRootLayer(), nullptr);
    harness.stepFrames(2);
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(EnemyManager::getInstance()->liveList.size(), 3u);
}

}  // namespace

// The cell's mark draws above the rest of the dialog, so it showed through
// the dimmed use question, pointing at a button the question covers.
TEST_F(Tutorial, TheCellsMarkHidesWhileTheUseQuestionIsOpen) {
    ASSERT_NE(start(), nullptr);
    playUntil(29);
    engine::Node* cell = firstCell();
    ASSERT_NE(cell, nullptr);
    tapTalk();  // "go on, use it": the talk pauses and lets the dialog have the taps
    ASSERT_NE(markOn(cell), nullptr);
    EXPECT_TRUE(markOn(cell)->isVisible());

    tapNode(useButtonOf(cell));
    harness.stepFrames(2);
    auto questions = harness.findAll<exDialog::DialogBase>(itemDialog());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(markOn(cell)->isVisible());

    tapNode(questions.front()->secondButton);
    harness.stepFrames(2);
    EXPECT_TRUE(harness.findAll<exDialog::DialogBase>(itemDialog()).empty());
    EXPECT_TRUE(markOn(cell)->isVisible());
}

// The talk lies above the whole stage, so it stayed bright over the dimmed
// use question: the layout check found it drawn above the dialog.
TEST_F(Tutorial, TheTalkHidesWhileTheUseQuestionIsOpenAndNothingDrawsOverIt) {
    ASSERT_NE(start(), nullptr);
    playUntil(29);
    engine::Node* cell = firstCell();
    ASSERT_NE(cell, nullptr);
    tapTalk();
    ASSERT_TRUE(talk()->getRootLayer()->isVisible());
    tapNode(useButtonOf(cell));
    harness.stepFrames(2);
    const auto questions = harness.findAll<exDialog::DialogBase>(itemDialog());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_FALSE(talk()->getRootLayer()->isVisible());
    engine::LayoutCheckOptions options;
    options.isModal = [](const engine::Node* node) {
        return dynamic_cast<const exDialog::DialogBase*>(node) != nullptr;
    };
    for (const engine::LayoutProblem& problem : engine::checkLayout(harness.runningScene(), options)) {
        EXPECT_NE(problem.kind, engine::LayoutProblem::Kind::AboveModal) << problem.path;
    }

    tapNode(questions.front()->secondButton);
    harness.stepFrames(2);
    EXPECT_TRUE(talk()->getRootLayer()->isVisible());
}
