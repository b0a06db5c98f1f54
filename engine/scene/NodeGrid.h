#pragma once
// NodeGrid: a node whose children can be drawn through a grid effect. While
// no effect runs it draws its children as any node does. While an effect
// runs (a tile action such as TiledFadeOutDown), the children are first
// drawn into an off-screen picture of the effect area (the grid rect, in the
// grid node's space) and that picture is shown as a grid of tiles, each
// scaled about its own centre by the effect. Without a renderer that can
// draw into textures the children are drawn plainly.
// Created autoreleased; owned by the tree once added.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class NodeGrid : public Node {
public:
    // The effect area defaults to the visible screen.
    static NodeGrid* create();
    static NodeGrid* create(const Rect& gridRect);

    [[nodiscard]] const Rect& getGridRect() const { return gridRect_; }

    // Used by tile effects: starts a grid of columns x rows tiles at full
    // size, sets one tile's scale (0 hides it), ends the effect.
    void startTiles(int columns, int rows);
    void setTileScale(int column, int row, float scale);
    [[nodiscard]] float getTileScale(int column, int row) const;
    [[nodiscard]] bool hasTiles() const { return columns_ > 0 && rows_ > 0; }
    [[nodiscard]] int getColumns() const { return columns_; }
    [[nodiscard]] int getRows() const { return rows_; }

    void visit(Renderer& renderer, const DrawState& parentState) override;

protected:
    NodeGrid() = default;

private:
    Rect gridRect_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<float> scales_;  // row-major, row 0 at the top
    RefPtr<Texture2D> target_;
};

}  // namespace engine
