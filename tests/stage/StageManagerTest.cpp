/*
 * Plays small stage files through the stage manager and checks the rules of a stage: its area,
 * item drops, fevers, the clear and what follows it. A test writes a stage, runs it, then steps
 * time or changes the player's scores and reads the manager, the save and the recorded host and
 * audio calls. Random draws are replaced where a roll matters. The drop countdown, the held items
 * and the save outlive a single stage, so tests that run several stages reset them or rely on the
 * carry-over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenario/StoryScene.h"
#include "stage/ItemManager.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"
#include "stage/TutorialScene.h"
#include "tests/support/game/StageFixture.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"
#include "units/UnitBase.h"

namespace {

constexpr const char* kPlainStage = R"({"bg_sprite": "res/Stage/BG/bg_pure.jpeg",
  "bgm": "res/Sound/Stage/BGM/stage_pure", "dest_power": 100, "attr": "share",
  "movable_top": 1000, "clear_script": "json/Scenario/pure1_clear.json"})";

StageManager* stage() {
    return StageManager::getInstance();
}

class StageRun : public StageFixture {
protected:
    // Taps each live mob in turn until it is hunted, up to `count` of them.
    void hunt(int count) {
        // Held by reference, so the list shrinks as mobs are hunted and the loops see it. Going by
        // the front entry works because a hunted mob leaves the list.
        std::list<UnitBase*>& live = EnemyManager::getInstance()->liveList;
        for (int round = 0; round < count && !live.empty(); ++round) {
            UnitBase* mob = live.front();
            // The aim is half way up the picture, as the position marks its foot. A mob without a
            // sprite is tapped at its position.
            const float height = mob->modelSprite ? mob->modelSprite->getContentSize().height : 0;
            harness.tap(mob->getPosition() + engine::Vec2(0, height * 0.5f));
            // Waits until the mob has left the list, for at most 900 frames, so a missed tap
            // cannot hang the test. After the tap the pointer is compared but not followed, since
            // the mob may be gone by then.
            for (int frame = 0; frame < 15 * 60 && std::find(live.begin(), live.end(), mob) != live.end();
                 ++frame) {
                harness.stepFrames(1);
            }
        }
    }
};

// Gives the same draw every time, so a test knows every roll.
class ConstantRandom : public engine::RandomSource {
public:
    explicit ConstantRandom(long value) : value_(value) {}
    long lrand48() override { return value_; }

private:
    long value_;
};

// The height is the walking top less 150 and less half of what the screen lacks of 1334. On a 1234
// high screen that is 1000 - 150 - 50 = 800. If the result is below zero the screen correction is
// dropped: 190 gives -10 at first, then 190 - 150 = 40. The fallback itself may still be negative.
TEST_F(StageRun, StageAreaRunsFromTheBottomBarToTheWalkingTopForTheScreenHeight) {
    struct Case {
        float movableTop, visibleHeight, height;
    };
    const Case cases[] = {
        {1000, 1334, 850},
        {1000, 1234, 800},
        {200, 1234, 0},   // exactly at the edge: no fallback
        {190, 1234, 40},  // below 150 + (1334 - H) / 2: movable_top - 150
        {0, 1334, -150},  // absent: the fallback gives a negative height
        // 1e308 reads as infinity; held to a finite bound, so no position is infinite.
        {INFINITY, 1334, StageManager::kMovableTopBound - 150},
        {-INFINITY, 1334, -StageManager::kMovableTopBound - 150},
    };
    for (const Case& c : cases) {
        const engine::Rect area = StageManager::stageAreaFor(c.movableTop, {750, c.visibleHeight});
        EXPECT_EQ(area, engine::Rect(0, 150, 750, c.height)) << c.movableTop << " on " << c.visibleHeight;
    }
    runStage(writeStage("s.json", kPlainStage));
    EXPECT_EQ(stage()->getStageArea(), engine::Rect(0, 150, 750, 850));
}

// A walking top of +-1e308 made every mob's position infinite, and turning
// it into a draw order was undefined; the stage now plays on.
TEST_F(StageRun, AHugeWalkingTopPlaysWithFinitePositions) {
    for (const char* top : {"1e308", "-1e308"}) {
        runStage(writeStage("huge.json", std::string(R"({"dest_power": 100000, "enemy": [101], "max_enemy": 4,
          "gen_rate": 0.5, "movable_top": )") +
                                             top + "}"));
        harness.stepSeconds(4);
        harness.tap({375, 600});
        harness.stepSeconds(2);
        const std::list<UnitBase*>& mobs = EnemyManager::getInstance()->liveList;
        // Without this the loop below would pass on an empty list and show nothing about
        // positions.
        EXPECT_FALSE(mobs.empty()) << top;
        for (const UnitBase* mob : mobs) {
            EXPECT_TRUE(std::isfinite(mob->getPositionX()) && std::isfinite(mob->getPositionY())) << top;
        }
    }
}

TEST_F(StageRun, UnitsSeeTheStageOnlyWhileItsManagerLives) {
    runStage(writeStage("s.json", kPlainStage));
    const StageView& view = StageView::current();
    EXPECT_EQ(view.stageLayer(), stage()->getStageLayer());
    EXPECT_EQ(view.stageArea(), engine::Rect(0, 150, 750, 850));
    EXPECT_EQ(view.stageDescription()["dest_power"].int_value(), 100);
    stage()->startFever();
    EXPECT_FLOAT_EQ(view.feverTimeLeft(), 15);

    // Destroys the manager while its scene is still running. The view is then asked for again
    // instead of using the earlier reference, which was taken while the stage lived.
    StageManager::destroyInstance();
    // What a unit does after its stage went reaches no stage at all.
    EXPECT_EQ(StageView::current().stageLayer(), nullptr);
    EXPECT_FLOAT_EQ(StageView::current().feverTimeLeft(), 0);
    // With no stage there is no layer to place a mob on, so null comes back. The player's count
    // does not depend on a stage and is still saved.
    EXPECT_EQ(EnemyManager::getInstance()->addNewEnemy(101), nullptr);
    PlayerManager::getInstance()->setPlayerVelmira(5);
    EXPECT_EQ(savedInt("velmira"), 5);
}

TEST_F(StageRun, DropTableKeepsKnownItemsWithOddsRarestFirstInListedOrderOnTies) {
    // Items 1, 2, 4, 7 and 8 have odds 20, 8, 6, 10 and 10; 99 has no model.
    runStage(writeStage("s.json", R"({"drop_items": [1, "2", 99, 7, 4, 8, 2]})"));
    // The text "2" is read as item 2, and its later repeat as a number adds no second entry. Items
    // 7 and 8 tie at 10 and keep the order of the file.
    const std::vector<StageManager::DropEntry> expected = {{4, 6}, {2, 8}, {7, 10}, {8, 10}, {1, 20}};
    EXPECT_EQ(stage()->getDropTable(), expected);
}

TEST_F(StageRun, DropRollsWalkTheTableInOrderUntilOneWins) {
    // Items 4 (6 %) and 1 (20 %): a roll wins below odds x 100.
    struct Case {
        std::deque<long> rolls;
        int dropped;
    };
    // The table is tried as 4, then 1, with one roll for each. 599 is below 600 and drops item 4.
    // 600 just misses, and 1999 is below 2000, so item 1 drops; 2000 misses as well and nothing
    // falls.
    const Case cases[] = {
        {{599}, 4},
        {{600, 1999}, 1},
        {{600, 2000}, -1},
        {{10600, 1999}, 1},  // rolls are taken modulo 10000: 10600 is 600
    };
    runStage(writeStage("s.json", R"({"drop_items": [1, 4], "item_drop_delay": 2})"));
    for (const Case& c : cases) {
        // The countdown is static and outlives the stage, so without a reset a case would start
        // with the wait left by the one before.
        StageManager::resetItemDropCountDownForTesting();
        EXPECT_EQ(stage()->checkItemDrop(1.5f), -1);  // the first call starts the 2 s wait
        // The first call has already taken 1.5 s off the wait, so these rolls are drawn when the
        // second call uses up the last 0.5 s. The wait then starts again at 2 s, whether or not an
        // item dropped.
        engine::Random::setSourceForTesting(std::make_unique<ScriptedRandom>(c.rolls));
        EXPECT_EQ(stage()->checkItemDrop(0.5f), c.dropped) << "first roll " << c.rolls.front();
        EXPECT_FLOAT_EQ(StageManager::getItemDropCountDown(), 2);
    }
}

TEST_F(StageRun, DropCountdownCarriesOverToTheNextStageAndWaitsWhileTwoItemsLie) {
    runStage(writeStage("a.json", R"({"drop_items": [1], "item_drop_delay": 10})"));
    // Four of the ten seconds run off here, and the remaining six must survive the change of
    // stage, even though the next stage has a delay of 3.
    harness.stepSeconds(4);
    EXPECT_NEAR(StageManager::getItemDropCountDown(), 6, 0.05);

    runStage(writeStage("b.json", R"({"drop_items": [3], "item_drop_delay": 3, "movable_top": 1300})"));
    EXPECT_NEAR(StageManager::getItemDropCountDown(), 6, 0.05);
    stage()->dropItem(1, {300, 700});
    stage()->dropItem(1, {400, 700});
    harness.stepSeconds(8);
    EXPECT_NEAR(StageManager::getItemDropCountDown(), 6, 0.05) << "two items lying: no roll, no countdown";

    // Picking one up lets the countdown run again; after the roll the new stage's delay holds.
    tapNode(stage()->getDropItems().front().get());
    EXPECT_EQ(stage()->getDropItems().size(), 1u);
    // 9999 is the highest roll there is and loses to odds below 100 %, so no new item falls and
    // the countdown simply restarts.
    engine::Random::setSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<long>{9999}));
    // The remaining 6 s run out, the roll is made and the new 3 s delay starts, with about a tenth
    // of a second already gone. The tolerance covers that and the frames taken by the tap.
    harness.stepSeconds(6.1);
    EXPECT_NEAR(StageManager::getItemDropCountDown(), 3, 0.2);
}

TEST_F(StageRun, PickingUpADroppedItemHoldsItAndSavesIt) {
    runStage(writeStage("s.json", R"({"movable_top": 1300})"));
    stage()->dropItem(7, {375, 700});
    stage()->dropItem(99, {375, 700});  // no model: nothing placed
    ASSERT_EQ(stage()->getDropItems().size(), 1u);
    harness.stepSeconds(1.2);  // it pops up and lands where it was placed
    // A counted reference keeps the sprite alive after the pick-up takes it out of the list and
    // the scene, so its parent can still be read below.
    const engine::RefPtr<engine::Sprite> item = stage()->getDropItems().front();
    EXPECT_EQ(item->getTag(), 7);
    // The area starts at 150 and is 1300 - 150 = 1150 high, so the order here is 600. Items lying
    // lower on the screen get a higher order and are drawn in front.
    EXPECT_EQ(item->getLocalZOrder(), 150 + 1150 - 700);
    // The tap must empty the list, take the sprite out of the scene and write the item to the save
    // in one go.
    tapNode(item.get());
    EXPECT_TRUE(stage()->getDropItems().empty());
    EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_EQ(store().getStringForKey("System_Save_item_holds", ""), "7 ");
}

// Held copies survive every reset, so replaying for long grew the list (and
// the dialog) without end; at the cap a pick-up or a present adds nothing.
TEST_F(StageRun, AtTheCapOfCopiesHeldAPickUpOrAPresentAddsNothing) {
    std::string saved;
    // Twenty copies over the cap, followed by one item 3. That last entry shows that the surplus
    // is skipped while reading goes on to the end.
    for (size_t i = 0; i < ItemManager::kMaxCopiesHeld + 20; ++i) saved += "7 ";
    store().setStringForKey("System_Save_item_holds", saved + "3 ");
    ItemManager::getInstance()->loadHoldList();
    EXPECT_EQ(ItemManager::getInstance()->copiesHeld(7), ItemManager::kMaxCopiesHeld)
        << "a longer save loads the cap";
    // Writes the trimmed list back, which gives the exact text the save must still have after a
    // pick-up at the cap.
    ItemManager::getInstance()->updateHoldListAtUserDefault();
    const std::string atCap = store().getStringForKey("System_Save_item_holds", "");

    runStage(writeStage("s.json", R"({"movable_top": 1300})"));
    stage()->dropItem(7, {375, 700});
    harness.stepSeconds(1.2);
    tapNode(stage()->getDropItems().front().get());
    EXPECT_TRUE(stage()->getDropItems().empty()) << "the drop is still picked up";
    EXPECT_EQ(ItemManager::getInstance()->copiesHeld(7), ItemManager::kMaxCopiesHeld);
    EXPECT_EQ(store().getStringForKey("System_Save_item_holds", ""), atCap);
    // Another item below the cap is still added.
    stage()->dropItem(3, {375, 700});
    harness.stepSeconds(1.2);
    tapNode(stage()->getDropItems().front().get());
    // One copy came from the save and one from this pick-up, so the cap counts copies of each item
    // and not the length of the whole list.
    EXPECT_EQ(ItemManager::getInstance()->copiesHeld(3), 2u);
}

TEST_F(StageRun, AnItemPickedUpInTheTutorialIsHeldButNotSaved) {
    harness.run(TutorialScene::createScene());
    ASSERT_TRUE(TutorialScene::checkCurrentSceneClass());
    // The talk paused, as it is when it asks for the pick-up: the stage takes the tap.
    auto* tutorial = dynamic_cast<TutorialScene*>(MainScene::getRunningMainScene());
    ASSERT_NE(tutorial->getTalk(), nullptr);
    // While the talk is active it takes the taps itself, so the item underneath could not be
    // picked up.
    tutorial->getTalk()->setActive(false);
    stage()->dropItem(1, {375, 700});
    harness.stepSeconds(1.2);
    tapNode(stage()->getDropItems().front().get());
    EXPECT_EQ(ItemManager::getInstance()->getHoldList(), std::list<int>{1});
    // The default "none" comes back because the key was not written at all, which an empty saved
    // list would not show.
    EXPECT_EQ(store().getStringForKey("System_Save_item_holds", "none"), "none");
}

// Follows one fever from start to end by frame times. The dark cover and the saved time come at
// once, the music and the boost when the banner has arrived, the count in the last five seconds,
// and the stage's own music after the end banner.
TEST_F(StageRun, FeverDarkensBoostsCountsDownAndEnds) {
    runStage(writeStage("s.json", kPlainStage));
    MainScene* scene = MainScene::getRunningMainScene();
    engine::Node* background = stage()->getStageLayer()->getChildByTag(StageManager::kBackgroundTag);
    ASSERT_NE(background, nullptr);
    const int start = int(engine::Clock::nowSeconds());
    audio->clear();

    stage()->startFever();
    EXPECT_FLOAT_EQ(stage()->getFeverTimeLeft(), 15);
    EXPECT_NE(background->getChildByTag(StageManager::kFeverDarkTag), nullptr);
    // The end of the fever is stored, not its start, and the scene's copy is set along with it.
    // The movie button's cooldown therefore counts from when the fever is over.
    EXPECT_EQ(savedInt("last_fever"), start + 15);
    EXPECT_EQ(scene->getLastFeverTime(), start + 15);
    EXPECT_EQ(audio->trace(), "") << "the music waits for the banner";
    // Shines are counted by their drawing order among the stage layer's children, so another child
    // given that order would be counted too.
    auto shineHolders = [&] {
        int count = 0;
        for (engine::Node* child : stage()->getStageLayer()->getChildren()) {
            count += child->getLocalZOrder() == StageManager::kEffectZOrder;
        }
        return count;
    };
    // Three frames at five shines each make fifteen, which also shows that none has been removed
    // yet.
    harness.stepFrames(3);
    EXPECT_EQ(shineHolders(), 15) << "five shines a frame";

    harness.stepSeconds(0.5);
    EXPECT_EQ(audio->trace(), "playBackgroundMusic(res/Sound/Stage/BGM/fever.ogg,loop)");
    EXPECT_FLOAT_EQ(PlayerManager::getInstance()->boostRate, 2.0f);
    EXPECT_NEAR(PlayerManager::getInstance()->boostTimeLeft, 14.5, 0.05);

    // Joins the text of the visible labels in the order they are found, so numbers fading over one
    // another can be checked as one string.
    auto shownCounts = [&] {
        std::string shown;
        for (engine::Label* label : harness.findAll<engine::Label>(stage()->getStageLayer())) {
            if (label->isVisible()) shown += label->getString();
        }
        return shown;
    };
    harness.stepSeconds(9.3);  // 9.85 s in, just over 5 s of fever left
    EXPECT_EQ(shownCounts(), "");
    // Now 10.15 s in with 4.85 s left, so the 5 is up. Two seconds later 2.85 s are left, and 4
    // and 3 have joined it, with the faded labels still in the tree.
    harness.stepSeconds(0.3);
    EXPECT_EQ(shownCounts(), "5");
    harness.stepSeconds(2.0);
    EXPECT_EQ(shownCounts(), "543") << "each fades out over its second";

    audio->clear();
    harness.stepSeconds(3.0);  // past 15 s
    EXPECT_FLOAT_EQ(stage()->getFeverTimeLeft(), 0);
    EXPECT_EQ(background->getChildByTag(StageManager::kFeverDarkTag), nullptr);
    // The save and the scene must agree after the end too. The value is held to within one second
    // of the planned end, as it is kept in whole seconds.
    EXPECT_EQ(savedInt("last_fever"), scene->getLastFeverTime());
    EXPECT_NEAR(savedInt("last_fever"), start + 15, 1);
    harness.stepSeconds(3.1);  // the end banner has dropped in, waited and faded
    // The fever music stops first, and the stage's own track follows once the end banner is done.
    // The stage file names it without an ending, and .ogg is added.
    EXPECT_EQ(audio->trace(),
              "stopBackgroundMusic; playBackgroundMusic(res/Sound/Stage/BGM/stage_pure.ogg,loop)");
}

TEST_F(StageRun, ClearIsCheckedOnceASecondAfterTheCountReachesTheTargetAndHandsOverFourSecondsLater) {
    runStage(writeStage("s.json", kPlainStage));
    // Leftovers of a stage in progress are put into the save so that the clear can be seen to
    // remove them.
    store().setIntegerForKey("System_Save_last_mob_gen", 12345);
    store().setStringForKey("System_Save_staging_boss_json", "{}");
    Pokauter* meter = stage()->getPokauter();
    ASSERT_NE(meter, nullptr);

    // The count passes the target at once, but the number on the meter climbs towards it. The
    // clear waits for the shown number, so a player sees the target reached before the stage ends.
    PlayerManager::getInstance()->setPlayerVelmira(150);
    PlayerManager::getInstance()->setPlayerVelmira(160);  // a second reservation keeps one check
    double reached = -1;
    double cleared = -1;
    // Records the first frame on which the shown number reaches 100 and the first on which the
    // clear countdown runs, and stops there. Six seconds bound the wait if no clear comes.
    for (int frame = 1; frame <= 6 * 60 && cleared < 0; ++frame) {
        harness.stepFrames(1);
        if (reached < 0 && meter->getCurrentCounter()->getShownValue() >= 100) reached = frame / 60.0;
        if (stage()->getClearCountDown() > 0) cleared = frame / 60.0;
    }
    ASSERT_GT(reached, 0);
    ASSERT_GT(cleared, 0);
    EXPECT_GT(cleared, reached);
    EXPECT_LE(cleared - reached, 1.0 + 1e-6);
    // The time is compared with the next whole second and may fall one frame short of it: 1.983
    // and 2.0 both pass, while 2.017 would be measured against 3 and fail.
    EXPECT_NEAR(cleared, std::ceil(cleared - 1e-6), 1.0 / 60 + 1e-6) << "on a whole-second beat";
    EXPECT_EQ(host->calls.back(), "setVisibleFooterAd(0)");
    EXPECT_EQ(savedInt("last_mob_gen"), 0);
    EXPECT_EQ(store().getStringForKey("System_Save_staging_boss_json", "gone"), "gone");

    // The two steps lie on either side of the four-second hand-over, at 3.9 s and 4.1 s after the
    // clear.
    harness.stepSeconds(3.9);
    EXPECT_NE(MainScene::getRunningMainScene(), nullptr) << "still clearing";
    harness.stepSeconds(0.2);  // the hand-over, then the fade through white
    // The countdown is back at -1, which keeps the hand-over from happening twice, and the saved
    // count starts again from zero for the next stage.
    EXPECT_FLOAT_EQ(stage()->getClearCountDown(), -1);
    EXPECT_EQ(savedInt("velmira"), 0);
    harness.stepSeconds(1.0);
    auto stories = harness.findAll<StoryScene>();
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0]->getPath(), "json/Scenario/pure1_clear.json");
}

TEST_F(StageRun, TheLastMobHuntedInPlayBringsAnInterstitialButTheClearSweepingMobsAwayDoesNot) {
    // The saved list of mobs is restored when the stage runs, which gives exactly two mobs without
    // waiting for any to spawn.
    store().setStringForKey("System_Save_staging_mobs", " 101 105");
    runStage(writeStage("s.json", kPlainStage));
    ASSERT_EQ(EnemyManager::getInstance()->liveList.size(), 2u);
    hunt(1);
    EXPECT_EQ(host->count("showInterstitialAd"), 0) << "one mob is still there";
    hunt(1);
    ASSERT_TRUE(EnemyManager::getInstance()->liveList.empty());
    EXPECT_EQ(host->count("showInterstitialAd"), 1);
    harness.stepSeconds(1);
    EXPECT_EQ(host->count("showInterstitialAd"), 1) << "an empty stage asks once";

    store().setStringForKey("System_Save_staging_mobs", " 101 105");
    runStage(writeStage("s.json", kPlainStage));
    ASSERT_EQ(EnemyManager::getInstance()->liveList.size(), 2u);
    // Hits the target of 100 exactly. The clear then sweeps both mobs away, which empties the
    // stage just as hunting them would, yet the number of ads must stay at 1.
    PlayerManager::getInstance()->setPlayerVelmira(100);
    harness.stepSeconds(2);
    ASSERT_GT(stage()->getClearCountDown(), 0);
    EXPECT_TRUE(EnemyManager::getInstance()->liveList.empty());
    EXPECT_EQ(host->count("showInterstitialAd"), 1) << "none for the clear";
}

// Two in a hundred means a roll below 200 out of 10000. So 199 makes all ten mobs rare, 200 makes
// none rare, and 10099 counts as 99 and again makes all ten rare.
TEST_F(StageRun, AFeverSummonsTenMobsFromThePoolEachTheRareMobAtTwoInAHundred) {
    struct Row {
        long roll;  // every draw; a roll is this modulo 10000
        int rare;   // of the ten summoned
    } rows[] = {{199, 10}, {200, 0}, {10099, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.roll);
        // The ten mobs of the previous row were saved, and the next stage would bring them back
        // and spoil the count.
        store().deleteValueForKey("System_Save_staging_mobs");  // the last row's summons
        runStage(writeStage("f.json",
                            R"({"dest_power": 100, "movable_top": 1000, "enemy": [101], "max_enemy": 3})"));
        engine::Random::setSourceForTesting(std::make_unique<ConstantRandom>(row.roll));
        ASSERT_TRUE(EnemyManager::getInstance()->liveList.empty());
        stage()->startFever();
        harness.stepSeconds(0.6);  // the banner arrives and the summons come
        int rare = 0;
        int pool = 0;
        for (UnitBase* mob : EnemyManager::getInstance()->liveList) {
            rare += mob->modelId == EnemyManager::kRareMobId;
            pool += mob->modelId == 101;
        }
        // Ten arrive although the stage allows three at most, so the limit for ordinary spawning
        // does not hold for a fever's summons.
        EXPECT_EQ(rare + pool, 10) << "ten at once, past the stage's most";
        EXPECT_EQ(rare, row.rare);
        // Takes the constant source away again, so the next row's stage starts with ordinary
        // draws.
        engine::Random::reset();
    }
}

TEST_F(StageRun, AStageWonOnAnAttributeThatFellBehindEndsBadly) {
    runStage(writeStage("s.json",
                        R"({"dest_power": 10, "attr": "pure", "clear_script": "json/Scenario/x.json"})"));
    // The stage asks for pure, which stays at 0 while gyaru has 5. The target is still reached,
    // but the story that follows is the bad end and not the clear script named in the stage.
    PlayerManager::getInstance()->setPlayerAttrGyaru(5);
    PlayerManager::getInstance()->setPlayerVelmira(10);
    // Eight seconds cover the climb of the shown number, the wait for the next check, the four
    // seconds of clearing and the fade.
    harness.stepSeconds(8);
    auto stories = harness.findAll<StoryScene>();
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_EQ(stories[0]->getPath(), "json/Scenario/bad_end.json");
}

TEST_F(StageRun, BadEndEvolutionAndScenarioRules) {
    struct Case {
        const char* stage;
        int pure, gyaru, subcul;
        bool badEnd;
        int evolTarget;      // selectEvolTarget with the stage's model_id
        const char* script;  // selectNextScenario over ["s0","s1","s2"]
    };
    // A bad end needs the stage's own attribute to be behind another; a tie is not enough, so 5,
    // 5, 5 is fine and 4, 5, 5 is not. Only a real false in bad_end turns it off, as the row with
    // 0 shows. Model 2 takes the script of its highest attribute, with ties going to the earlier
    // one. Models 5, 10 and 16 switch at 5000, and model 10 again by 7000. A model without a rule
    // gives 0 and "".
    const Case cases[] = {
        {R"({"attr": "share", "model_id": 2})", 0, 9, 5, false, 0, "s1"},
        {R"({"model_id": 2})", 5, 5, 5, false, 0, "s0"},
        {R"({"attr": "pure", "model_id": 2})", 5, 5, 5, false, 0, "s0"},
        {R"({"attr": "pure", "model_id": 2})", 4, 5, 5, true, 0, "s1"},
        {R"({"attr": "pure", "bad_end": false, "model_id": 2})", 0, 5, 6, false, 0, "s2"},
        {R"({"attr": "gyaru", "bad_end": 0})", 0, 5, 6, true, 0, ""},
        {R"({"attr": "subcul", "model_id": 5})", 5000, 0, 4999, true, 7, "s1"},
        {R"({"attr": "subcul", "model_id": 5})", 4999, 0, 5000, false, 6, "s0"},
        {R"({"model_id": 10})", 0, 0, 7000, false, 13, "s2"},
        {R"({"model_id": 10})", 0, 0, 5000, false, 11, "s1"},
        {R"({"model_id": 10})", 0, 0, 4999, false, 12, "s0"},
        {R"({"model_id": 16})", 0, 5000, 0, false, 17, "s1"},
        {R"({"model_id": 16})", 0, 4999, 0, false, 18, "s0"},
        {R"({"model_id": 3})", 0, 0, 0, false, 0, ""},
    };
    const std::vector<engine::Json> scripts = {"s0", "s1", "s2"};
    PlayerManager* player = PlayerManager::getInstance();
    for (const Case& c : cases) {
        // Loads the rules straight into the manager without running a scene, so a case costs
        // little. The scores are set after it and before the three questions.
        ASSERT_TRUE(stage()->init(writeStage("rule.json", c.stage)));
        player->setPlayerAttrPure(c.pure);
        player->setPlayerAttrGyaru(c.gyaru);
        player->setPlayerAttrSubcul(c.subcul);
        const int model = stage()->getStageJson()["model_id"].int_value();
        const std::string row = std::string(c.stage) + " p" + std::to_string(c.pure) + " g" +
                                std::to_string(c.gyaru) + " s" + std::to_string(c.subcul);
        EXPECT_EQ(stage()->checkBadEnd(), c.badEnd) << row;
        EXPECT_EQ(stage()->selectEvolTarget(model, scripts), c.evolTarget) << row;
        EXPECT_EQ(stage()->selectNextScenario(model, scripts), c.script) << row;
    }
    // A list shorter than the chosen index, or a non-string there, gives "".
    player->setPlayerAttrSubcul(7000);
    // A subcul score of 7000 selects index 2 for model 10. The first list ends at index 1, and the
    // second holds a number at index 2.
    EXPECT_EQ(stage()->selectNextScenario(10, {"a", "b"}), "");
    EXPECT_EQ(stage()->selectNextScenario(10, {"a", "b", 3}), "");
}

// Each broken file must still give a scene with its three buttons. Text that is missing,
// unparsable or not a JSON object gives no stage layer at all. An object with values of the wrong
// type does give one, and those values are treated as absent.
TEST_F(StageRun, BrokenStageFilesGiveTheButtonsAndDefaultsNeverACrash) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        bool hasStageLayer;
    };
    const Case cases[] = {
        {"missing.json", nullptr, false},
        {"empty.json", "", false},
        {"not_json.json", "{\"dest_power\": 100,", false},
        {"array.json", "[1, 2, 3]", false},
        {"string.json", "\"stage\"", false},
        {"wrong_types.json",
         R"({"dest_power": "100", "bg_sprite": 5, "bgm": [], "attr": 7, "movable_top": "900",
             "drop_items": {"1": 1}, "item_drop_delay": "3", "player_model": "2", "evol_id": "6",
             "clear_script": 4, "bad_end": "no", "model_id": [], "enemy": 3, "max_enemy": "9"})",
         true},
        {"missing_images.json", R"({"bg_sprite": "res/none.png", "dest_power": 10})", true},
    };
    for (const Case& c : cases) {
        // For a null text nothing is written, so the bare name leads to no file.
        const std::string path = c.text ? writeStage(c.name, c.text) : c.name;
        MainScene* scene = runStage(path);
        ASSERT_NE(scene, nullptr) << c.name;
        StageManager* manager = stage();
        EXPECT_EQ(manager->getStageLayer() != nullptr, c.hasStageLayer) << c.name;
        EXPECT_NE(scene->getChildByTag(MainScene::kShareButtonTag), nullptr) << c.name;
        EXPECT_NE(scene->getChildByTag(MainScene::kItemButtonTag), nullptr) << c.name;
        EXPECT_NE(scene->getMovieButton(), nullptr) << c.name;
        if (manager->getStageLayer()) {
            EXPECT_EQ(manager->getStageLayer()->getChildByTag(StageManager::kBackgroundTag), nullptr)
                << c.name;
            // A delay given as the text "3" is not read as a number, so the default of 10 holds,
            // the same as in the file that has no delay.
            EXPECT_FLOAT_EQ(manager->getItemDropDelay(), 10) << c.name;
            EXPECT_TRUE(manager->getDropTable().empty()) << c.name;
        }
        if (std::string(c.name) == "wrong_types.json") {
            EXPECT_EQ(manager->getPokauter(), nullptr) << "a target that is not a number builds no meter";
            // The walking top "900" is text and counts as 0, which gives a height of -150, as in
            // the fallback case of the stage area.
            EXPECT_EQ(manager->getStageArea(), engine::Rect(0, 150, 750, -150));
        }
        // Play goes on: a fever, a clear attempt and time pass without harm.
        manager->startFever();
        manager->updateVelmiraLabel(1000, true);
        harness.stepSeconds(16);
    }
}

}  // namespace
