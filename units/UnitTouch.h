#pragma once
// The tap handling mobs and bosses share: a one-by-one listener that
// swallows the touches it claims, registered with the unit's scene-graph
// priority so it goes with the unit. A press is claimed when it falls inside
// the model sprite's bounding box (in the unit's own space); the release of
// a claimed touch, wherever the finger is lifted, runs onRelease, which
// decides whether the unit may be picked. Without a model sprite nothing is
// ever claimed.
#include <functional>

class UnitBase;

void listenForPick(UnitBase* unit, std::function<void()> onRelease);
