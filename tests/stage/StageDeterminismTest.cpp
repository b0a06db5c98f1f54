// A shipped stage played by a script - seeded random source, fixed clock,
// fixed frame time, one tap a second on a dropped item or else on a mob found
// in the scene tree, and once an item used through the item dialog - must
// end in exactly the same picture and save in every build. One hash stands
// for what the scene draws each second and every save entry after the run;
// the checkpoints show from which second on two runs part.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveDump.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ListView.h"
#include "stage/ItemDlgLayer.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "tests/scenes/DrawStateHash.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/ModalDialog.h"
#include "units/EnemyBase.h"

namespace {

// Changes only when a rule the stage plays by changes on purpose (a mob's
// points, the spawning, the AI's timing, the boost, the drawing order or the
// size of a picture it draws, the random source): then check the new
// behaviour is wanted and put the new value here.
constexpr std::uint64_t kPureStageHash = 0xa182b6f3b0c604a1;

constexpr const char* kStage = "json/Stage/pure1.json";
constexpr long kSeed = 17;
constexpr int kSeconds = 90;
constexpr int kFramesPerSecond = 60;
constexpr int kUseItemAt = 75;  // seconds in, once drops were picked up

struct StageRun {
    std::uint64_t hash = 0;
    std::vector<std::uint64_t> checkpoints;  // one per second: the tree alone
    int taps = 0;
    int pickUps = 0;  // of the taps, those on a dropped item
    int itemsUsed = 0;
};

std::string describe(const StageRun& run) {
    std::ostringstream text;
    text << "hash 0x" << std::hex << run.hash << std::dec << " after " << run.taps << " taps (" << run.pickUps
         << " pick-ups); checkpoints";
    for (std::uint64_t value : run.checkpoints) text << " " << value;
    return text.str();
}

class StageDeterminism : public StageFixture {
protected:
    // The first mob in drawing order that still takes a tap, or null.
    EnemyBase* firstMob() {
        for (EnemyBase* mob : harness.findAll<EnemyBase>()) {
            if (mob->isVisible() && mob->modelSprite) return mob;
        }
        return nullptr;
    }

    // The middle of the mob's picture, where a player aims.
    static engine::Vec2 onMob(const EnemyBase* mob) {
        const float height = mob->modelSprite->getContentSize().height;
        return mob->getPosition() + engine::Vec2(0, height * 0.5f);
    }

    // Through the item button, as a player does: the dialog, the first held
    // item's use button, yes to the question, the notice's button, the
    // dialog's close button. Each tap steps a frame; returns how many, or 0
    // when a piece is missing (then the dialog may stay open).
    int useFirstHeldItem(MainScene* scene) {
        int taps = 0;
        auto tapIf = [this, &taps](const engine::Node* node) {
            if (!node) return false;
            tapNode(node);
            ++taps;
            return true;
        };
        auto topModal = [this, scene]() -> exDialog::ModalDialog* {
            const auto modals =
                harness.findAll<exDialog::ModalDialog>(scene->getChildByTag(MainScene::kItemDialogTag));
            return modals.empty() ? nullptr : modals.front();
        };
        if (!tapIf(scene->getChildByTag(MainScene::kItemButtonTag))) return 0;
        auto* dialog = dynamic_cast<ItemDlgLayer*>(scene->getChildByTag(MainScene::kItemDialogTag));
        auto* list = dialog ? dynamic_cast<engine::ListView*>(
                                  dialog->getTab1Page()->getChildByTag(ItemDlgLayer::kListViewTag))
                            : nullptr;
        engine::Node* cell = list && list->getItemCount() > 0 ? list->getItem(0) : nullptr;
        if (!cell || !tapIf(cell->getChildren().back())) return 0;
        for (int answer = 0; answer < 2; ++answer) {  // the question, then the notice
            exDialog::ModalDialog* modal = topModal();
            if (!modal || !tapIf(modal->firstButton)) return 0;
        }
        if (!tapIf(dialog->getChildren().back())) return 0;
        return taps;
    }

    StageRun play() {
        engine::Random::seed(kSeed);
        StageRun run;
        MainScene* scene = runStage(kStage);
        if (!scene) return run;
        for (int second = 0; second < kSeconds; ++second) {
            int frames = kFramesPerSecond;
            const auto& drops = StageManager::getInstance()->getDropItems();
            if (!drops.empty()) {
                tapNode(drops.front().get());  // picked up before any mob
                ++run.taps;
                ++run.pickUps;
                --frames;
            } else if (EnemyBase* mob = firstMob()) {
                harness.tap(onMob(mob));  // steps one frame of its own
                ++run.taps;
                --frames;
            }
            if (second == kUseItemAt && !ItemManager::getInstance()->getHoldList().empty()) {
                const int taps = useFirstHeldItem(scene);
                run.taps += taps;
                run.itemsUsed += taps > 0 ? 1 : 0;
                frames -= taps;
            }
            harness.stepFrames(frames);
            scenes::DrawStateHash checkpoint;
            checkpoint.addTree(harness.runningScene());
            run.checkpoints.push_back(checkpoint.value());
        }
        scenes::DrawStateHash whole;
        for (std::uint64_t value : run.checkpoints) whole.addInteger(static_cast<std::int64_t>(value));
        whole.addString(dumpSaveStore(store()));
        run.hash = whole.value();
        return run;
    }
};

TEST_F(StageDeterminism, TheScriptedPureStageHashesToItsFixedValue) {
    const StageRun run = play();
    EXPECT_EQ(run.hash, kPureStageHash) << describe(run) << "\nsave:\n" << dumpSaveStore(store());
}

TEST_F(StageDeterminism, TheScriptReallyHuntsMobsAndSavesTheirPoints) {
    // A run where the taps miss would hash just as stably.
    const StageRun run = play();
    EXPECT_GE(run.taps, 10) << describe(run);
    EXPECT_GT(savedInt("velmira"), 0);
    EXPECT_GT(savedInt("attr_pure"), 0);
    EXPECT_EQ(run.pickUps, 3) << describe(run);
    EXPECT_EQ(run.itemsUsed, 1) << describe(run);
    EXPECT_EQ(store().getStringForKey("System_Save_item_holds", "?"), "1 1 ");  // three picked up, one used
}

}  // namespace
