#pragma once
// UnitAlbumLayer: a picture album of unit models - a grid of face icons,
// page by page, over one model list. Models that have been met show their
// face and, when tapped, their identity card; the others show a hidden icon.
// The player and mob albums are this one design over two managers; each
// subclass names its models and its opened test.
//
// Made by the top menu, which adds it as its child; it lives until its close
// button removes it. The grid layer, the card and the page buttons are its
// children (pointers here do not own them). Nothing is saved. Main thread
// only.
#include <string>

#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
}

class UnitAlbumLayer : public engine::LayerColor {
public:
    static constexpr int kCellAreaTag = 1005;
    static constexpr int kPageBackTag = 1006;
    static constexpr int kPageNextTag = 1007;
    static constexpr int kGridLayerZOrder = 100;
    static constexpr float kGridLayerY = 130;
    static constexpr float kGridLayerHeight = 732;
    // The space the screen keeps above the grid on every screen.
    static constexpr float kSpaceAboveGrid = 470;
    static constexpr float kCellAreaX = 30;
    static constexpr float kCellAreaY = 90;
    static constexpr float kIconSize = 160;
    static constexpr const char* kHiddenIcon = "res/Stage/GUI/Menu/icon_hidden.png";

    // Builds the album: backdrop, grid on page 0, close button. False only
    // when the base layer cannot be made; missing pictures leave pieces out.
    bool init() override;

    // Builds the grid layer (3 x 3, or 3 x 2 with a squeezed background when
    // the screen is too short) and shows page 0.
    void makeGridLayer();
    // Shows the page; does nothing for a page below 0 or past the last, or
    // when the cell area or a page button is missing.
    void showGridPage(int page);
    // Replaces the identity card with the picture at `path`; "" (or a
    // picture that cannot be loaded) leaves no card.
    void changeIdCardSprite(const std::string& path);

    [[nodiscard]] int getCurrentPage() const { return currentPage_; }
    [[nodiscard]] int getColumns() const { return columns_; }
    [[nodiscard]] int getRows() const { return rows_; }
    [[nodiscard]] engine::Node* getGridLayer() const { return gridLayer_; }
    // The card now shown; null when none.
    [[nodiscard]] engine::Sprite* getIdCard() const { return idCard_; }

protected:
    UnitAlbumLayer() = default;

    // The album's data source: how many models, the model at an index of
    // the list (null out of range), and whether the model id has been met.
    [[nodiscard]] virtual int modelCount() const = 0;
    [[nodiscard]] virtual const engine::Json& modelAt(int index) const = 0;
    [[nodiscard]] virtual bool isModelOpened(int modelId) const = 0;

private:
    void addIcon(const engine::Json& model, engine::Node* cellArea, engine::Vec2 centre, float scale);

    engine::LayerColor* gridLayer_ = nullptr;
    engine::Sprite* idCard_ = nullptr;
    int currentPage_ = 0;
    int columns_ = 3;
    int rows_ = 3;
};
