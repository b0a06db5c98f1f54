#pragma once
// Playground: a small scripted scene that exercises the engine's frame rules
// at once - sprites on eased, sequenced and repeated actions, a frame
// animation, a timed schedule that spawns and removes nodes at seeded random
// places, a per-frame update, and a touch listener that makes, drags and
// drops a marker and counts taps in the save store.
//
// buildPlayground() fills a scene; it draws only textures made in memory, so
// it needs no files and no image codec. playgroundScript() is the scripted
// run of it the determinism test, the gallery and the frame benchmark share.
// Main thread; needs the Director and (for the tap counts) a save store.
#include "engine/base/Geometry.h"
#include "tests/scenes/ScriptedRun.h"

namespace engine {
class Scene;
}

namespace scenes {

// Tags of the nodes a test may look for.
inline constexpr int kPlaygroundMarkerTag = 7001;
inline constexpr int kPlaygroundSpinnerTag = 7002;
// Save keys the playground writes.
inline constexpr const char* kPlaygroundTapsKey = "playground_taps";
inline constexpr const char* kPlaygroundSparksKey = "playground_sparks";
inline constexpr const char* kPlaygroundDropKey = "playground_last_drop";

void buildPlayground(engine::Scene* scene);
[[nodiscard]] Script playgroundScript();

}  // namespace scenes
