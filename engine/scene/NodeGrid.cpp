/*
 * Draws its children straight through until a tile grid has been started, then renders them into
 * an off-screen texture and shows that texture as separately scaled tiles. Effects call startTiles
 * first, since until then the grid has no cells and setTileScale ignores every index. The scales
 * persist between frames, and visit reads them afresh each time it draws.
 */
#include "engine/scene/NodeGrid.h"

#include <cmath>

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

NodeGrid* NodeGrid::create() {
    // Read once here, so a later change of window size leaves the grid rect as it was.
    Size size = director().getWinSize();
    return create(Rect(Vec2::ZERO, size));
}

NodeGrid* NodeGrid::create(const Rect& gridRect) {
    return autoreleasedIfInit(new NodeGrid(), [&](NodeGrid& grid) {
        if (!grid.init()) return false;
        grid.gridRect_ = gridRect;
        return true;
    });
}

void NodeGrid::startTiles(int columns, int rows) {
    columns_ = std::max(1, columns);
    rows_ = std::max(1, rows);
    // Widened before multiplying so a large grid cannot overflow int. Restarting discards every
    // earlier scale.
    scales_.assign(size_t(columns_) * size_t(rows_), 1.0f);
}

void NodeGrid::setTileScale(int column, int row, float scale) {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
    // Row-major: with 4 columns, column 1 of row 2 is index 9.
    scales_[size_t(row) * size_t(columns_) + size_t(column)] = std::max(0.0f, scale);
}

float NodeGrid::getTileScale(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
    return scales_[size_t(row) * size_t(columns_) + size_t(column)];
}

void NodeGrid::visit(Renderer& renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    if (!hasTiles() || gridRect_.size.width <= 0 || gridRect_.size.height <= 0) {
        Node::visit(renderer, parentState);
        return;
    }
    DrawState own = makeDrawState(parentState);
    // Sharp at the output's resolution.
    float density = renderer.getOutputScale();
    if (density <= 0) density = 1;
    // Rounded up so a fractional size still covers the whole rect: 100.5 points at density 2 need
    // 201 pixels.
    int w = std::max(1, int(std::ceil(gridRect_.size.width * density)));
    int h = std::max(1, int(std::ceil(gridRect_.size.height * density)));
    // The texture is kept across frames while its pixel size fits. If this renderer refuses it,
    // one new texture is tried before falling back to plain drawing.
    if (!target_ || target_->getPixelsWide() != w || target_->getPixelsHigh() != h ||
        !renderer.beginTarget(target_.get(), gridRect_, {0, 0, 0, 0})) {
        target_ = renderer.createTargetTexture(w, h);
        if (!target_ || !renderer.beginTarget(target_.get(), gridRect_, {0, 0, 0, 0})) {
            target_ = nullptr;
            Node::visit(renderer, parentState);
            return;
        }
    }
    // Children draw in the grid node's own space into the picture.
    DrawState local;
    // Cascaded opacity and colour are baked into the picture here, which is why the tiles are
    // later drawn in plain white; tinting them too would apply both twice.
    local.opacity = isCascadeOpacityEnabled() ? own.opacity : 255;
    local.color = isCascadeColorEnabled() ? own.color : Color3B::WHITE;
    for (Node* child : getChildren()) child->visit(renderer, local);
    renderer.endTarget(false);

    TexturedQuad quad;
    quad.texture = target_.get();
    quad.color = {255, 255, 255, 255};
    float tileW = gridRect_.size.width / float(columns_);
    float tileH = gridRect_.size.height / float(rows_);
    float pixelW = float(w) / float(columns_);
    float pixelH = float(h) / float(rows_);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            float scale = getTileScale(column, row);
            if (scale <= 0) continue;
            float cx = gridRect_.getMinX() + tileW * (float(column) + 0.5f);
            // Row 0 is the top row but y runs up, so rows count down from the top edge: height 320
            // in 4 rows puts row 0's centre 40 below it.
            float cy = gridRect_.getMaxY() - tileH * (float(row) + 0.5f);
            quad.quad = Rect(cx - tileW * scale / 2, cy - tileH * scale / 2, tileW * scale, tileH * scale);
            // The full cell is sampled whatever the scale, so a tile shrinks instead of being
            // cropped.
            quad.textureRect = Rect(pixelW * float(column), pixelH * float(row), pixelW, pixelH);
            renderer.drawQuad(quad, own.transform, own.globalZOrder);
        }
    }
}

}  // namespace engine
