#pragma once
// UnitStage: a running stage for the units' tests - the harness, a scene
// holding a stage layer, the two unit managers set up as the main scene sets
// them up, and a driver that runs their per-frame steps in the main scene's
// order (enemies, player, then the stage's countdowns).
//
// The stage itself is a small one of the tests' own, installed as the units'
// StageView: it gives the layer, the area (from "movable_top" on a full-height
// screen), the description, the clear countdown and fever time, and it
// remembers what the meter was told. So the units are tested without the
// layers above them; the real stage manager is tested with them in
// tests/stage.
//
// The stage description is written into the writable folder, which the
// search paths look at first; so are any model files a test overrides.
// Destruction (or restart) destroys the managers first, while the save store
// is still open, as the end of a run does.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "tests/support/Harness.h"

class UnitBase;
class EnemyBase;
class BossBase;

namespace units_test {

class TestStage;

// A stage description with the defaults the tests use: a 1334-high screen,
// the walking area from y 150 to 1000, no generation unless a pool is given.
engine::Json::object baseStage();

class UnitStage {
public:
    explicit UnitStage(const std::string& resourceRoot = testing_support::Harness::defaultResourceRoot());
    ~UnitStage();
    UnitStage(const UnitStage&) = delete;
    UnitStage& operator=(const UnitStage&) = delete;

    testing_support::Harness& harness() { return *harness_; }
    // Writes a file into the writable folder (json models, lists, stages).
    void writeFile(const std::string& relative, const std::string& text) const;
    void writeJson(const std::string& relative, const engine::Json& value) const;

    // Builds the stage from the description: stage layer in a fresh scene,
    // EnemyManager::init, then the player form (none when playerModel is 0).
    void start(const engine::Json::object& stage, int playerModel = 1);
    // A shipped stage file, with its own player form.
    void startShipped(const std::string& stageFile);
    // The base stage with the mobs of `staged` (a "staging_mobs" text)
    // standing on it, as a stage left with those mobs comes back.
    void startWithMobs(const std::string& staged, int playerModel = 1);
    // The program closed and started again on the same save store.
    void restart(int playerModel = 1);

    // The stage's clear as the units meet it: its 4 s countdown runs and
    // every unit is queued for removal.
    void startClear();
    // Fever time runs (15 s), as the units read it; no banner, no summons.
    void startFever();
    // The last Velmira score the meter was told; -1 before any.
    [[nodiscard]] int shownVelmira() const;
    // How many times the meter was told of a score change.
    [[nodiscard]] int scoresShown() const;

    [[nodiscard]] UnitBase* player() const;
    [[nodiscard]] std::vector<UnitBase*> live() const;
    [[nodiscard]] std::vector<int> liveIds() const;
    [[nodiscard]] EnemyBase* firstMob() const;
    [[nodiscard]] BossBase* firstBoss() const;

    [[nodiscard]] int saveInt(const std::string& name, int fallback = 0) const;
    [[nodiscard]] std::string saveString(const std::string& name, const std::string& fallback = "") const;
    void setSaveInt(const std::string& name, int value) const;
    void setSaveString(const std::string& name, const std::string& value) const;

    // Taps the middle of a unit's sprite.
    void tapUnit(const UnitBase* unit);

private:
    void build(int playerModel);
    void tearDownManagers();

    std::unique_ptr<testing_support::Harness> harness_;
    std::unique_ptr<TestStage> view_;
    std::string stageFile_ = "json/Stage/unit_test.json";
};

}  // namespace units_test
