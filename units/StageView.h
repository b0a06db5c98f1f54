#pragma once
// StageView: the stage in play as the units see it - the layer they stand
// on, the area they walk in, the stage description, whether the clear
// countdown or a fever runs - and the score meter they report to.
//
// The stage manager sits above the units, so it implements this view, and
// the program installs, once at launch, the call that finds the stage in
// play (UpwardCalls<StageViewCalls>): the units never name it. current()
// gives that stage, or, with none in play or no call installed, an empty
// stage: no layer, an empty area, a null description, no countdown, no
// fever, and a meter that ignores what it is told. Not owned here. Main
// thread only.
#include <functional>

#include "common/UpwardCalls.h"
#include "engine/base/Geometry.h"
#include "engine/io/Json.h"
#include "units/PlayerScores.h"

namespace engine {
class Node;
}

class StageView;

// What the program installs: the stage in play, null between stages.
struct StageViewCalls {
    std::function<StageView*()> stageInPlay;
};

class StageView {
public:
    virtual ~StageView() = default;

    // The stage in play, or the empty stage.
    [[nodiscard]] static StageView& current();

    // The layer that holds the units; null when there is none.
    [[nodiscard]] virtual engine::Node* stageLayer() const = 0;
    [[nodiscard]] virtual const engine::Rect& stageArea() const = 0;
    [[nodiscard]] virtual const engine::Json& stageDescription() const = 0;
    // 0 in play, above 0 while the clear counts down, -1 once handed over.
    [[nodiscard]] virtual float clearCountDown() const = 0;
    [[nodiscard]] virtual float feverTimeLeft() const = 0;
    // True while the tutorial is the screen in play.
    [[nodiscard]] virtual bool tutorialRunning() const = 0;

    // The meter shows the scores as given: it counts to the Velmira score
    // (animated or at once, and it may reserve the clear) and sizes its
    // attribute bar from the three attributes. Told once per change, however
    // many of the four changed.
    virtual void showScores(const PlayerScores& scores, bool animate) = 0;
};
