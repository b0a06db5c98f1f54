#pragma once
// RenderHarness: draws the running scene of a Harness into an off-screen
// software renderer and reads pixels back at design coordinates.
//
// It sets the Director's frame to the given pixel size (the design fitted
// into it by the Director's view policy: fixed width unless a test asks for
// letterboxing) and attaches its renderer; destruction detaches it. Frames the
// Harness steps draw into it too; draw() draws one frame without stepping.
// Also offers small fixtures: pictures written as PNG files and the Debian
// font folders as search paths.
#include <memory>
#include <string>

#include "backend/SdlRenderer.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/media/Image.h"
#include "tests/support/Harness.h"

namespace testing_support {

class RenderHarness {
public:
    explicit RenderHarness(Harness& harness, int pixelsWide = 750, int pixelsHigh = 1334);
    ~RenderHarness();
    RenderHarness(const RenderHarness&) = delete;
    RenderHarness& operator=(const RenderHarness&) = delete;

    [[nodiscard]] engine::SdlRenderer& renderer() { return *renderer_; }
    // Draws the running scene once and keeps its pixels.
    void draw();
    // Reads back what the last frame (drawn by draw() or a stepped frame) left.
    void readBack();
    // The pixel under a design point of the last read-back; transparent
    // black outside the output.
    [[nodiscard]] engine::Color4B pixelAt(engine::Vec2 designPoint) const;
    [[nodiscard]] const engine::Image& image() const { return image_; }
    bool savePng(const std::string& path) const;

    // Writes a w x h picture filled by `paint(x, y)` (y from the top) as a
    // PNG in the writable folder and returns its full path.
    static std::string writePicture(const std::string& name, int w, int h,
                                    engine::Color4B (*paint)(int x, int y));
    // A plain-coloured picture.
    static std::string writeSolidPicture(const std::string& name, int w, int h, engine::Color4B color);
    // Puts the Debian font folders on the search paths, so "ipaexg.ttf" and
    // "MTLmr3m.ttf" resolve.
    static void addSystemFontPaths();

private:
    Harness& harness_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::Image image_;
};

// The plain colours pixel tests paint and expect.
namespace colors {
inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kYellow{255, 255, 0, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
}  // namespace colors

// Near-equality of colours, channel by channel.
[[nodiscard]] bool colorNear(engine::Color4B a, engine::Color4B b, int tolerance = 8);
[[nodiscard]] std::string describe(engine::Color4B c);

}  // namespace testing_support
