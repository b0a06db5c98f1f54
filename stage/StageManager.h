#pragma once
// StageManager (minimal stand-in): only what the units call on the stage -
// the stage layer, the stage area, the stage description, the clear
// countdown, the fever time left, the score meter and the Velmira display -
// plus the stage load and the clear that tests of the units drive. The full
// stage manager replaces this file.
//
// Created on first use; destroyInstance frees it and removes its layer.
// Main thread only.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

class Pokauter;

class StageManager {
public:
    static StageManager* getInstance();
    static void destroyInstance();
    virtual ~StageManager();

    // Reads the stage file; false (changing nothing) when it is not a JSON
    // object. Builds the stage layer (not yet added anywhere), the meter and
    // the stage area.
    bool init(const std::string& path);
    // Counts the fever and the clear countdown down.
    void update(float dt);
    // The clear: countdown 4 s, no pending generation, every unit queued for
    // removal, the saved bosses deleted.
    void stageClear();
    // A 15 s fever: doubled Velmira gains (the stand-in has no banner,
    // music or summons).
    void startFever();
    // Shows value on the meter; reaching the target reserves the clear.
    void updateVelmiraLabel(int value, bool animate);

    [[nodiscard]] engine::LayerColor* getStageLayer() const { return stageLayer_.get(); }
    [[nodiscard]] const engine::Rect& getStageArea() const { return stageArea_; }
    [[nodiscard]] const engine::Json& getStageDescription() const { return stageDescription_; }
    [[nodiscard]] Pokauter* getPokauter() const { return pokauter_; }
    [[nodiscard]] float getClearCountDown() const { return clearCountDown_; }
    [[nodiscard]] float getFeverTimeLeft() const { return feverTimeLeft_; }

private:
    StageManager() = default;

    engine::RefPtr<engine::LayerColor> stageLayer_;
    Pokauter* pokauter_ = nullptr;
    engine::Rect stageArea_;
    engine::Json stageDescription_;
    float clearCountDown_ = 0;
    float feverTimeLeft_ = 0;
};
