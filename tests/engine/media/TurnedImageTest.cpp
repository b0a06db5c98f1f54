#include "engine/media/TurnedImage.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// 3 x 2, each pixel its own colour: a quarter turn shows where every pixel went.
Image marked() {
    Image image(3, 2);
    int n = 0;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) image.set(x, y, {uint8_t(10 * ++n), 0, 0, 255});
    }
    return image;
}

// The rows as the red values, "10 20 30 / 40 50 60".
std::string rows(const Image& image) {
    std::string text;
    for (int y = 0; y < image.height; ++y) {
        if (y) text += " /";
        for (int x = 0; x < image.width; ++x) text += " " + std::to_string(image.at(x, y).r);
    }
    return text;
}

TEST(TurnedImage, QuarterTurnsMovePixelsExactlyAndClockwiseAsSeen) {
    struct Case {
        float degrees;
        const char* rows;
    };
    const Case cases[] = {
        {0, " 10 20 30 / 40 50 60"},
        {90, " 40 10 / 50 20 / 60 30"},
        {180, " 60 50 40 / 30 20 10"},
        {-90, " 30 60 / 20 50 / 10 40"},
        {360, " 10 20 30 / 40 50 60"},
    };
    for (const Case& c : cases) EXPECT_EQ(rows(turnedImage(marked(), c.degrees)), c.rows) << c.degrees;
}

TEST(TurnedImage, AnEighthTurnFitsTheBoundingBoxAndKeepsTheEdgesClean) {
    // A white square on nothing: the copy is 10 * sqrt(2) rounded up each way,
    // solid in the middle, transparent in the corners, and no pixel of it is
    // darkened by blending with the transparent black around the square.
    Image square(10, 10, {255, 255, 255, 255});
    Image turned = turnedImage(square, 45);
    ASSERT_EQ(turned.width, 15);
    ASSERT_EQ(turned.height, 15);
    EXPECT_EQ(turned.at(7, 7).a, 255);
    EXPECT_EQ(turned.at(0, 0).a, 0);
    EXPECT_EQ(turned.at(14, 14).a, 0);
    for (int y = 0; y < turned.height; ++y) {
        for (int x = 0; x < turned.width; ++x) {
            const Color4B pixel = turned.at(x, y);
            if (pixel.a > 0) {
                EXPECT_EQ(pixel.r, 255) << x << "," << y << " alpha " << int(pixel.a);
            }
        }
    }
}

TEST(TurnedImage, AnEmptySourceGivesAnEmptyImage) {
    EXPECT_TRUE(turnedImage(Image(), 45).empty());
}

}  // namespace
}  // namespace engine
