#pragma once
// Pokauter (minimal stand-in): the score meter as far as the units use it -
// the current and target counters, the attribute bar refresh and the clear
// reservation. The full meter replaces this file.
// Created autoreleased; owned by the stage layer. Main thread only.
#include "engine/io/Json.h"
#include "engine/scene/Node.h"
#include "toolkit/CountingLabel.h"

class Pokauter : public engine::Node {
public:
    // Null when the stage has no number "dest_power".
    static Pokauter* create(const engine::Json& stage);
    // Refreshes the attribute bar (the stand-in has none).
    void updateAttrBar();
    // Checks once a second whether the shown score reached the target, then
    // hands the clear to the stage manager.
    void stageClearReserve();

    [[nodiscard]] CountingLabel* getCurrentCounter() const { return current_; }
    [[nodiscard]] CountingLabel* getTargetCounter() const { return target_; }

private:
    Pokauter() = default;
    bool initWithStage(const engine::Json& stage);
    CountingLabel* current_ = nullptr;
    CountingLabel* target_ = nullptr;
};
