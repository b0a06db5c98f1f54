/*
 * Checks the item manager without its dialog: how held ids are kept, saved and read back, how item
 * files turn into models and candidate lists, and what using an item does to the player and the
 * stage. Item files in the writable folder take the place of the shipped ones, and a scripted
 * random source makes summons and presents predictable. Content has to be loaded after its files
 * are written, so tests that add files load again. Results are read from the hold list, the save
 * store, the player's values and the list of live enemies.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <memory>

#include "common/GameApplication.h"
#include "engine/io/FileUtils.h"
#include "stage/ItemManager.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

constexpr const char* kHolds = "System_Save_item_holds";
constexpr const char* kStage = R"({"bg_sprite": "res/Stage/BG/bg_pure.jpeg", "dest_power": 3000,
  "attr": "pure", "movable_top": 1000})";

ItemManager* items() {
    return ItemManager::getInstance();
}
PlayerManager* player() {
    return PlayerManager::getInstance();
}

// Scripted percentage rolls; every point on the stage is its area's corner,
// so placing a unit takes no roll.
class RollsOnly : public engine::RandomSource {
public:
    explicit RollsOnly(std::deque<long> rolls) : rolls_(std::move(rolls)) {}
    long lrand48() override {
        // Once the script is used up, each roll is 9999, the highest of the range, which wins no
        // one-in-ten chance.
        if (rolls_.empty()) return 9999;
        const long next = rolls_.front();
        rolls_.pop_front();
        return next;
    }
    int randomInt(int low, int) override { return low; }
    double randomReal(double low, double) override { return low; }

private:
    std::deque<long> rolls_;
};

class Items : public StageFixture {
protected:
    // Item files in the writable folder, which is searched before the shipped content.
    void writeItem(const std::string& name, const std::string& text) {
        engine::FileUtils::getInstance().writeStringToFile(text,
                                                           harness.writablePath() + "/json/Item/" + name);
    }
    void useContent(const std::string& fileList) {
        // The folder has to exist before writeItem() writes into it. Loading happens at once, so
        // item files written after this call need another loadAllModelData().
        engine::FileUtils::getInstance().createDirectory(harness.writablePath() + "/json/Item");
        writeItem("FileList.json", fileList);
        items()->loadAllModelData();
    }
    std::vector<int> liveModels() {
        std::vector<int> ids;
        for (UnitBase* unit : EnemyManager::getInstance()->liveList) ids.push_back(unit->modelId);
        return ids;
    }
};

TEST_F(Items, HoldListStaysAscendingAndEveryChangeThatAsksIsSaved) {
    for (int id : {7, 1, 3}) items()->addHoldList(id, true);
    items()->addHoldList(3, true);
    EXPECT_EQ(items()->getHoldList(), (std::list<int>{1, 3, 3, 7}));
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "1 3 3 7 ");

    items()->addHoldList(9, false);
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "1 3 3 7 ") << "an add without save leaves the store";

    // A remove always writes, even when nothing was held.
    store().setStringForKey(kHolds, "stale");
    // The id is not held, yet the write replaces the stale text with the whole list, which also
    // brings out the 9 that was added without saving.
    items()->removeHoldList(5);
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "1 3 3 7 9 ");
    items()->removeHoldList(3);
    EXPECT_EQ(items()->getHoldList(), (std::list<int>{1, 3, 7, 9}));
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "1 3 7 9 ");
}

TEST_F(Items, LoadingASavedListDropsJunkAndKeepsTheRestAscending) {
    struct Case {
        const char* saved;
        std::list<int> held;
    };
    // In "7 x 0 3 " the word and the zero are dropped and the rest is sorted to 3, 7. The negative
    // number is dropped too, "+1" reads as 1, a doubled space adds nothing and "5abc" counts by
    // its leading digit.
    const Case cases[] = {
        {"", {}},
        {"7 x 0 3 ", {3, 7}},
        {"-4 2  2 +1 ", {1, 2, 2}},
        {"5abc 1", {1, 5}},
        {"99999999999 1 ", {1, INT_MAX}},  // clamped, never undefined
        {"   ", {}},
    };
    for (const Case& c : cases) {
        store().setStringForKey(kHolds, c.saved);
        items()->loadHoldList();
        EXPECT_EQ(items()->getHoldList(), c.held) << '"' << c.saved << '"';
    }
    // What is kept is what the next save writes.
    store().setStringForKey(kHolds, "7 x 0 3 ");
    items()->loadHoldList();
    items()->addHoldList(4, true);
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "3 4 7 ");
}

TEST_F(Items, MissingBrokenAndDuplicateItemFilesAreSkippedAndTheFirstIdWins) {
    // The list is written before its files, so this first load finds no candidates. The bare 5
    // shows that an entry that is not a string does not stop the loading of those after it.
    useContent(R"(["a.json", "missing.json", "broken.json", 5, "b.json", "c.json", "a2.json"])");
    EXPECT_TRUE(items()->getPresentCandidates().empty()) << "nothing read yet";
    writeItem("a.json", R"({"model_id": 1, "name": "first", "drop_img": "d1.png", "second_tab": 1})");
    writeItem("broken.json", R"({"model_id": 3, "drop_img": )");
    writeItem("b.json", R"({"model_id": 2, "drop_img": "d2.png"})");  // no name
    writeItem("c.json", R"({"model_id": 4, "name": "no drop", "second_tab": "yes"})");
    writeItem("a2.json", R"({"model_id": 1, "name": "second", "drop_img": "d1.png", "second_tab": 0})");
    EXPECT_TRUE(items()->loadAllModelData());

    EXPECT_EQ(items()->getItemModel(1)["name"].string_value(), "first");
    EXPECT_TRUE(items()->getItemModel(3).is_null());
    EXPECT_EQ(items()->getItemModel(4)["name"].string_value(), "no drop");
    // Duplicates still count in both lists; a flag that is not a number does not.
    EXPECT_EQ(items()->getPresentCandidates(), (std::vector<int>{1, 2, 1}));
    // The value of the flag does not matter, only that it is a number: a2.json carries 0 and is
    // listed as well, while "yes" in c.json keeps item 4 out.
    EXPECT_EQ(items()->getSecondTabItems(), (std::vector<int>{1, 1}));

    // The shipped content lists the summon items on the second tab.
    engine::FileUtils::getInstance().removeFile(harness.writablePath() + "/json/Item/FileList.json");
    items()->loadAllModelData();
    EXPECT_EQ(items()->getSecondTabItems(), (std::vector<int>{4, 5, 6}));
}

TEST_F(Items, UsingAnItemConsumesOneCopyAndAppliesTheEffectOfItsId) {
    runStage(writeStage("s.json", kStage));
    struct Case {
        int id;
        int velmira, pure, gyaru, subcul;  // gains
    };
    const Case cases[] = {
        {1, 500, 0, 0, 0}, {2, 1500, 0, 0, 0}, {3, 3000, 0, 0, 0}, {7, 0, 50, 0, 0},
        {8, 0, 0, 50, 0},  {9, 0, 0, 0, 50},   {12, 0, 0, 0, 0},   {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        player()->setPlayerVelmira(900);
        player()->setPlayerAttrPure(10);
        player()->setPlayerAttrGyaru(20);
        player()->setPlayerAttrSubcul(30);
        store().setStringForKey(kHolds, "");
        // Reloading replaces the list in memory, so the copy left over from the previous case does
        // not add to the two put in below.
        items()->loadHoldList();
        items()->addHoldList(c.id, false);
        items()->addHoldList(c.id, false);

        EXPECT_TRUE(items()->useItem(c.id));
        EXPECT_EQ(items()->getHoldList(), std::list<int>{c.id}) << c.id << ": one copy consumed";
        EXPECT_EQ(store().getStringForKey(kHolds, ""), std::to_string(c.id) + " ") << c.id;
        EXPECT_EQ(player()->getPlayerVelmira(), 900 + c.velmira) << c.id;
        EXPECT_EQ(player()->getPlayerAttrPure(), 10 + c.pure) << c.id;
        EXPECT_EQ(player()->getPlayerAttrGyaru(), 20 + c.gyaru) << c.id;
        EXPECT_EQ(player()->getPlayerAttrSubcul(), 30 + c.subcul) << c.id;
    }
}

TEST_F(Items, AnItemNotHeldDoesNothingAndAFeverDoesNotBoostAnItem) {
    runStage(writeStage("s.json", kStage));
    player()->setPlayerVelmira(900);
    items()->addHoldList(1, true);
    // The result is true even though item 2 is not held, so it does not tell whether anything was
    // used; the unchanged value and list do.
    EXPECT_TRUE(items()->useItem(2));
    EXPECT_EQ(player()->getPlayerVelmira(), 900);
    EXPECT_EQ(items()->getHoldList(), std::list<int>{1});

    StageManager::getInstance()->startFever();
    items()->useItem(1);
    EXPECT_EQ(player()->getPlayerVelmira(), 1400);
}

TEST_F(Items, AVelmiraItemThatReachesTheTargetClearsTheStage) {
    runStage(writeStage("s.json", kStage));
    player()->setPlayerVelmira(100);
    items()->addHoldList(3, true);
    items()->useItem(3);
    // 100 plus 3000 is 3100, past the target of 3000. After three seconds the clear count-down is
    // still running, which shows as a value above zero.
    harness.stepSeconds(3);
    EXPECT_GT(StageManager::getInstance()->getClearCountDown(), 0);
}

TEST_F(Items, SummonsTakeEachEntryWithATenthOfWhatIsLeftAndTheLastOtherwise) {
    runStage(writeStage("s.json", kStage));
    useContent(R"(["one.json", "three.json", "bad.json"])");
    writeItem("one.json", R"({"model_id": 4, "mob_list": [103], "summon_cnt": 3})");
    writeItem("three.json", R"({"model_id": 5, "mob_list": [101, 102, 103], "summon_cnt": 1})");
    writeItem("bad.json", R"({"model_id": 6, "mob_list": 101, "summon_cnt": 3})");
    items()->loadAllModelData();
    // Clears the field and lets a frame pass. What is left is counted rather than taken as zero,
    // and the units summoned later are read from behind that count.
    EnemyManager::getInstance()->addDestroyAll();
    harness.stepFrames(1);
    const size_t before = EnemyManager::getInstance()->liveList.size();

    engine::Random::setSourceForTesting(std::make_unique<RollsOnly>(std::deque<long>{0, 0, 0}));
    items()->addHoldList(4, false);
    items()->useItem(4);
    const std::vector<int> afterOne = liveModels();
    std::vector<int> summoned(afterOne.begin() + long(before), afterOne.end());
    EXPECT_EQ(summoned, (std::vector<int>{103, 103, 103})) << "one entry: always it";

    // Rolls of 0..9999: 999 is the last that takes an entry, 1000 passes it on.
    // One summon per use, since placing a unit draws rolls of its own.
    const std::deque<long> walks[] = {{5000, 10999}, {1000, 1000, 1000}, {20000}};
    // Item 5 lists 101, 102, 103. First walk: 5000 passes 101 and 10999 counts as 999, so 102 is
    // taken. Second: 1000 is just too high for 101 and 102, and 103 is taken as the last. Third:
    // 20000 counts as 0 and takes 101. Each walk gets a fresh source, so leftover rolls do not
    // leak into the next.
    for (const std::deque<long>& rolls : walks) {
        engine::Random::setSourceForTesting(std::make_unique<RollsOnly>(rolls));
        items()->addHoldList(5, false);
        items()->useItem(5);
    }
    const std::vector<int> all = liveModels();
    // Skips the units present before and the three summoned by item 4.
    summoned.assign(all.begin() + long(before) + 3, all.end());
    EXPECT_EQ(summoned, (std::vector<int>{102, 103, 101}));

    items()->addHoldList(6, false);
    items()->useItem(6);
    EXPECT_EQ(liveModels().size(), all.size()) << "a mob list that is not an array summons nothing";
}

TEST_F(Items, ARandomPresentGivesANamedCandidateOrNothing) {
    useContent(R"(["a.json", "b.json"])");
    EXPECT_EQ(items()->presentRandomItem(), "") << "no candidates";
    writeItem("a.json", R"({"model_id": 1, "name": "lip", "drop_img": "d1.png"})");
    writeItem("b.json", R"({"model_id": 2, "drop_img": "d2.png"})");
    items()->loadAllModelData();

    // With two candidates the remainder of the roll picks one: 2 lands on the first, "lip", and 3
    // on the second, which has no name and is therefore neither returned nor added.
    engine::Random::setSourceForTesting(std::make_unique<RollsOnly>(std::deque<long>{2, 3}));
    EXPECT_EQ(items()->presentRandomItem(), "lip");
    EXPECT_EQ(store().getStringForKey(kHolds, ""), "1 ");
    EXPECT_EQ(items()->presentRandomItem(), "") << "a candidate without a name gives nothing";
    EXPECT_EQ(items()->getHoldList(), std::list<int>{1});
}

TEST_F(Items, TheDebugResetEmptiesTheHoldingsInMemoryToo) {
    items()->addHoldList(2, true);
    items()->addHoldList(7, true);
    GameApplication::debugReset();
    EXPECT_TRUE(items()->getHoldList().empty());
    // The default coming back shows that the key itself is gone, not just emptied.
    EXPECT_EQ(store().getStringForKey(kHolds, "none"), "none");
}

}  // namespace
