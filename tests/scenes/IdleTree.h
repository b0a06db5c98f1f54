#pragma once
// IdleTree: a large tree that mostly stands still - `idleNodes` empty nodes
// spread over the screen in 13 z-order layers (what a long fever leaves on
// the stage) and `movingNodes` nodes on repeated there-and-back moves. The
// frame benchmark measures the engine's per-frame cost with it. Main thread;
// needs the Director.
namespace engine {
class Scene;
}

namespace scenes {

void buildIdleTree(engine::Scene* scene, int idleNodes, int movingNodes);

}  // namespace scenes
