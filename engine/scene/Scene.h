#pragma once
// Scene: the root of a tree that the Director runs. Its content size is the
// visible design size at creation; its bottom-left corner sits at the origin.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // A new scene whose only child is `content` (every screen of the game is
    // a layer alone in its scene); null, making nothing, when content is null.
    static Scene* createHolding(Node* content);
    bool init() override;
};

}  // namespace engine
