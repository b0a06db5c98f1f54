// Fuzz target: unit models. Any JSON text as a unit's model either makes no
// unit or a unit that stands on a running stage for a second of frames,
// driven by its manager and tapped, beside the first player form when it is
// a mob or a boss, in a fresh headless stage whose frames are drawn.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/Json.h"
#include "fuzz/FuzzGame.h"
#include "tests/support/RenderHarness.h"
#include "tests/units/UnitStage.h"
#include "units/EnemyManager.h"
#include "units/PlayerBase.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"
#include "units/UnitBase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Json model = engine::Json::parse(std::string(reinterpret_cast<const char*>(data), size));
    units_test::UnitStage stage;
    // Drawn small, as the other game targets draw (fuzz/FuzzGame.h).
    testing_support::RenderHarness render(stage.harness(), FuzzGame::kPixelsWide, FuzzGame::kPixelsHigh);
    stage.start(units_test::baseStage(), 0);
    UnitBase* unit = UnitBase::create(model);
    if (!unit) return 0;
    engine::Node* layer = StageView::current().stageLayer();
    unit->setPosition(UnitBase::randomPointInStageArea());
    // Placed as the managers place their own units, so their steps drive it.
    if (dynamic_cast<PlayerBase*>(unit)) {
        layer->addChild(unit, 1);
        PlayerManager::getInstance()->playerUnit = unit;
    } else {
        layer->addChild(unit, 0);
        EnemyManager::getInstance()->liveList.push_back(unit);
        PlayerManager::getInstance()->loadPlayer(1);
    }
    for (int frame = 1; frame <= 60; ++frame) {
        stage.harness().stepFrames(1);
        // The unit may have been removed by its own step.
        const auto& live = EnemyManager::getInstance()->liveList;
        const bool standing = PlayerManager::getInstance()->playerUnit == unit ||
                              std::find(live.begin(), live.end(), unit) != live.end();
        if (frame % 10 == 0 && standing) stage.tapUnit(unit);
    }
    return 0;
}
