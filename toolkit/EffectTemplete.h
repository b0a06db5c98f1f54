#pragma once
// EffectTemplete: fire-and-forget visual effects. Each function returns a new
// autoreleased holder node with sprites that animate themselves; the caller
// places the holder and adds it to the stage, and needs no further call.
// Most holders remove themselves from their parent when the effect is over;
// power_vaccum and evolution leave an empty or inert holder that goes with
// its parent. Images come from "res/Stage/Effect/"; a missing image
// gives a holder without that sprite (still timed the same). The holder is
// null only when the engine cannot make a node. Randomness comes from
// engine::Random. Main thread only.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class EffectTemplete {
public:
    static constexpr const char* kEffectFolder = "res/Stage/Effect/";

    // A fog puff grows to scale 0.4 in 0.3 s and fades out over 0.6 s.
    static engine::Node* fire_boom();
    // The same, smaller (0.2 in 0.2 s, fade 0.4 s), after `delay` seconds
    // (a negative delay counts as 0).
    static engine::Node* fire_boom_small(float delay);
    // A star of light grows to scale 4 in 0.5 s and fades out over 0.75 s.
    static engine::Node* fire_shine();
    // A hit mark grows from 0.2 to 1 in 0.15 s.
    static engine::Node* hit1();
    // A danger mark shown for 0.5 s.
    static engine::Node* questionMark();
    // Two stars fly up and outward, spin and fall while fading, for 0.5 s.
    static engine::Node* hit_star();
    // A randomly tinted sparkle swells and shrinks away in 0.5 s; the sprite
    // removes itself, the holder stays.
    static engine::Node* fever_shine();
    // A light flies from `from` to `to` in `duration` s after `delay` s,
    // shrinking to nothing; the sprite removes itself, the holder stays.
    static engine::Node* power_vaccum(engine::Vec2 from, engine::Vec2 to, float duration, float delay);
    // A burst of light particles in every direction, emitting for `duration`
    // seconds; the spent emitter stays in the holder.
    static engine::Node* evolution(float duration);
    // A beam of `color` from `start` (startWidth wide) to `end` (endWidth
    // wide) with `sparkles` small fire_shine sparks scattered along it,
    // widening towards the end; the beam fades out over 1 s, then the holder
    // removes itself. A start equal to the end has no direction: no beam is
    // drawn and the sparks all sit on the start.
    static engine::Node* shine_load(engine::Vec2 start, engine::Vec2 end, float startWidth, float endWidth,
                                    int sparkles, engine::Color4F color);
};
