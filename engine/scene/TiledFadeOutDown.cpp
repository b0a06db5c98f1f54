#include "engine/scene/TiledFadeOutDown.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/NodeGrid.h"

namespace engine {

TiledFadeOutDown* TiledFadeOutDown::create(float duration, const Size& gridSize) {
    auto* action = new TiledFadeOutDown();
    action->initWithDuration(duration);
    action->columns_ = std::max(1, int(gridSize.width));
    action->rows_ = std::max(1, int(gridSize.height));
    action->autorelease();
    return action;
}

void TiledFadeOutDown::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* grid = dynamic_cast<NodeGrid*>(target)) grid->startTiles(columns_, rows_);
}

float TiledFadeOutDown::tileScale(int row, int rows, float t) {
    // The sweep front is a quarter of the rows deep; it starts above the
    // first row and has passed the last one when t reaches 1.
    float depth = std::max(1.0f, float(rows) / 4);
    float front = std::clamp(t, 0.0f, 1.0f) * (float(rows) + depth);
    return 1 - std::clamp((front - float(row)) / depth, 0.0f, 1.0f);
}

void TiledFadeOutDown::update(float t) {
    auto* grid = dynamic_cast<NodeGrid*>(target_);
    if (!grid || !grid->hasTiles()) return;
    for (int row = 0; row < rows_; ++row) {
        float scale = tileScale(row, rows_, t);
        for (int column = 0; column < columns_; ++column) grid->setTileScale(column, row, scale);
    }
}

}  // namespace engine
