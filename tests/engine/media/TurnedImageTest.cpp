#include <gtest/gtest.h>

#include <string>

#include "engine/media/TurnedImage.h"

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
        {0, " 10 20 30 / 40 50 60"},     {90, " 40 10 / 50 20 / 60 30"}, {180, " 60 50 40 / 30 20 10"},
        {-90, " 30 60 / 20 50 / 10 40"}, {360, " 10 20 30 / 40 50 60"},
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

TEST(TurnedImage, EmptyMarginsOnBothSidesAreTakenOffKeepingTheCentre) {
    // A plus sign whose arms reach the middle of each side: turned 45 degrees
    // it is an x whose tips lie 10 / sqrt(2) = 7.1 from the centre, so the
    // copy needs far less than the 29 x 29 box of the turned 20 x 20 square.
    Image plus(20, 20);
    for (int i = 0; i < 20; ++i) {
        for (int w = 9; w <= 10; ++w) {
            plus.set(i, w, {255, 255, 255, 255});
            plus.set(w, i, {255, 255, 255, 255});
        }
    }
    Image turned = turnedImage(plus, 45);
    EXPECT_LE(turned.width, 17);
    EXPECT_EQ(turned.width, turned.height);
    EXPECT_GT(turned.at(turned.width / 2, turned.height / 2).a, 200);
    EXPECT_GT(turned.at(1, 1).a, 0) << "a tip of the x was cut off";

    // One pixel in a corner: the other sides have no margin to match, so nothing goes.
    Image corner(6, 4);
    corner.set(0, 0, {255, 0, 0, 255});
    EXPECT_EQ(turnedImage(corner, 0).width, 6);
    EXPECT_EQ(turnedImage(corner, 0).height, 4);
}

TEST(TurnedImage, AnEmptySourceGivesAnEmptyImage) {
    EXPECT_TRUE(turnedImage(Image(), 45).empty());
}

}  // namespace
}  // namespace engine
