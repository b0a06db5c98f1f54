// Broken unit models, as content authors can write them: no frames, unknown
// animation names, a missing sheet, bad frame rates, animations that are not
// an array, lines that are not strings, models without an id and files that
// are not there. Each unit is placed (or not) and plays through taps,
// attacks and deaths without failing.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/units/UnitStage.h"
#include "units/AiStateBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"

namespace {

using engine::Json;
using units_test::UnitStage;

Json mob(int id, Json animations, Json::object extra = {}) {
    extra["model_id"] = Json(id);
    extra["velmira"] = Json(10);
    extra["animations"] = std::move(animations);
    return Json(extra);
}

Json anim(const char* name, Json frames, Json::object extra = {}) {
    extra["name"] = Json(name);
    extra["frames"] = std::move(frames);
    return Json(extra);
}

void writeBrokenMobs(const UnitStage& stage) {
    const Json sheet("res/Unit/Enemy/e101.plist");
    const Json walk(Json::array{Json("e101_walk_0.png"), Json("e101_walk_1.png")});
    stage.writeJson("json/Enemy/FileList.json",
                    Json(Json::array{Json("noframes.json"), Json("names.json"), Json("nosheet.json"),
                                     Json("rates.json"), Json("notarray.json"), Json("lines.json"),
                                     Json("noid.json"), Json("ghost.json"), Json(7)}));
    stage.writeJson(
        "json/Enemy/noframes.json",
        mob(101, Json(Json::array{anim("stop", Json()), anim("walk", Json(Json::array{})),
                                  anim("damaged", Json("x"), {{"disable_repeat", Json(true)}})})));
    stage.writeJson("json/Enemy/names.json",
                    mob(102, Json(Json::array{anim("stand", walk), anim("wlak", walk)}), {{"plist", sheet}}));
    stage.writeJson(
        "json/Enemy/nosheet.json",
        mob(103, Json(Json::array{anim("stop", Json(Json::array{Json("gone_0.png")})), anim("walk", walk)}),
            {{"plist", Json("res/Unit/Enemy/nothing.plist")}}));
    stage.writeJson(
        "json/Enemy/rates.json",
        mob(104,
            Json(Json::array{anim("stop", walk, {{"frame_rate", Json(-1)}}),
                             anim("walk", walk, {{"frame_rate", Json(1e-12)}}),
                             anim("damaged", walk, {{"frame_rate", Json(0)}}),
                             anim("die", walk, {{"frame_rate", Json("slow")}, {"disable_repeat", Json(1)}})}),
            {{"plist", sheet}}));
    stage.writeJson("json/Enemy/notarray.json", mob(105, Json("stop walk"), {{"plist", sheet}}));
    stage.writeJson("json/Enemy/lines.json", mob(106, Json(Json::array{anim("stop", walk)}),
                                                 {{"plist", sheet},
                                                  {"idle_ments", Json("hello")},
                                                  {"die_ments", Json(Json::array{Json(3), Json("")})}}));
    stage.writeJson("json/Enemy/noid.json", Json(Json::object{{"velmira", Json(5)}}));
    stage.writeFile("json/Enemy/lines_broken.json", "{\"model_id\": 107,");
}

TEST(BadContent, BrokenMobModelsArePlacedAndPlayWithoutFailing) {
    UnitStage stage;
    writeBrokenMobs(stage);
    stage.setSaveString("staging_mobs", " 101 102 103 104 105 106 0 107");
    Json::object description = units_test::baseStage();
    description["max_enemy"] = Json(8);
    description["enemy"] = Json(Json::array{Json(101), Json(104), Json(0)});
    stage.start(description);
    std::vector<int> ids = stage.liveIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_TRUE(EnemyManager::getInstance()->findModel(105).is_object());

    // Every unit is frozen, hit and (where its animations allow) dies; a tap
    // lands on each; the stage plays on for a while with generation.
    for (UnitBase* unit : stage.live()) {
        stage.tapUnit(unit);
        EnemyManager::getInstance()->message("freeze_q", stage.player(), unit);
        EnemyManager::getInstance()->message("attacked", stage.player(), unit);
    }
    stage.harness().stepSeconds(40);
    // Only mob 104 has a "damaged" animation that can end (its rates fall
    // back), so it alone dies and is hunted; the others wait in "damaged".
    EXPECT_EQ(stage.saveInt("velmira"), 10);
}

}  // namespace
