// Colour layers drawn by the engine's own fill cover the pixels SDL's
// software triangles cover and blend them alike, at whole and fractional
// places, over a picture, turned ones (which stay with SDL) included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using testing_support::describe;
using testing_support::Harness;
using testing_support::RenderHarness;

namespace {

struct Layer {
    const char* name;
    float x, y, width, height;  // design points
    Color4B color;
    float rotation = 0;
};

// A picture that varies across and down, so a wrong blend shows.
Color4B stripes(int x, int y) {
    return {uint8_t(x * 4), uint8_t(255 - y * 4), uint8_t((x + y) % 2 ? 200 : 40), 255};
}

engine::Image drawLayers(bool rasterizer, const Layer& layer) {
    Harness harness;
    // One pixel per design point, so the picture below is copied texel for
    // texel either way and only the layer can differ.
    RenderHarness render(harness);
    render.renderer().setRasterizerEnabled(rasterizer);
    engine::Scene* scene = harness.runEmptyScene();
    auto* below = engine::Sprite::create(RenderHarness::writePicture("stripes.png", 64, 64, stripes));
    below->setPosition(132, 632);
    scene->addChild(below);
    auto* fill = engine::LayerColor::create(layer.color, layer.width, layer.height);
    fill->setPosition(layer.x, layer.y);
    fill->setRotation(layer.rotation);
    scene->addChild(fill);
    render.draw();
    return render.image();
}

TEST(ColorFill, ColourLayersCoverAndBlendThePixelsSdlsTrianglesDo) {
    const Layer layers[] = {
        {"opaque, whole screen", 0, 0, 750, 1334, {20, 40, 60, 255}},
        {"the fever's veil", 0, 0, 750, 2668, {0, 0, 0, 200}},
        {"translucent, fractional edges", 101.3f, 603.7f, 33.3f, 17.7f, {255, 128, 0, 100}},
        {"edges on pixel centres", 110.5f, 610.5f, 20, 20, {255, 0, 255, 180}},
        {"thinner than a pixel", 50, 630.2f, 600, 0.7f, {255, 255, 255, 255}},
        {"past the edges", -300, -100, 500, 2000, {0, 255, 0, 30}},
        {"turned (SDL's triangles)", 110, 610, 30, 20, {0, 0, 255, 150}, 30},
        {"transparent", 0, 0, 750, 1334, {255, 0, 0, 0}},
    };
    for (const Layer& layer : layers) {
        SCOPED_TRACE(layer.name);
        const engine::Image ours = drawLayers(true, layer);
        const engine::Image sdls = drawLayers(false, layer);
        ASSERT_EQ(ours.width, sdls.width);
        ASSERT_EQ(ours.height, sdls.height);
        int worst = 0;
        int worstAt = -1;
        for (size_t i = 0; i < ours.pixels.size(); ++i) {
            const int difference = std::abs(int(ours.pixels[i]) - int(sdls.pixels[i]));
            if (difference > worst) {
                worst = difference;
                worstAt = int(i / 4);
            }
        }
        // Both blend with 8-bit weights; the roundings differ by a level or two.
        EXPECT_LE(worst, 2) << "at pixel " << worstAt % ours.width << "," << worstAt / ours.width;
    }
}

}  // namespace
