#pragma once
// TiledFadeOutDown: the tile wipe of a NodeGrid. Over the duration the tiles
// shrink to nothing about their centres in a sweep that runs from the top
// row down: a row starts shrinking as the sweep reaches it and is gone a
// quarter of the rows later, so at the end every tile is gone. On a target
// that is not a NodeGrid it only takes its time. When it ends the tiles stay
// gone; stopping it early leaves them as they were.
#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class TiledFadeOutDown : public ActionInterval {
public:
    // A grid of gridSize.width columns by gridSize.height rows (at least 1 x 1).
    static TiledFadeOutDown* create(float duration, const Size& gridSize);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The scale of the tile in `row` (0 at the top) of `rows` at time t.
    [[nodiscard]] static float tileScale(int row, int rows, float t);

private:
    TiledFadeOutDown() = default;
    int columns_ = 1;
    int rows_ = 1;
};

}  // namespace engine
