/*
 * Hangs both groups of nodes under one stage node, so the scene itself gains a single child.
 */
#include "tests/scenes/IdleTree.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace scenes {

void buildIdleTree(engine::Scene* scene, int idleNodes, int movingNodes) {
    engine::Node* stage = engine::Node::create();
    scene->addChild(stage);
    for (int i = 0; i < idleNodes; ++i) {
        engine::Node* node = engine::Node::create();
        // x and y wrap separately, so node 750 sits at (0, 750) and not on top of node 0.
        node->setPosition(float(i % 750), float(i % 1334));
        stage->addChild(node, i % 13);
    }
    for (int i = 0; i < movingNodes; ++i) {
        engine::Node* node = engine::Node::create();
        stage->addChild(node);
        // The two moves cancel out, so each node is back at its start after every second.
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {10, 0}), engine::MoveBy::create(0.5f, {-10, 0})})));
    }
}

}  // namespace scenes
