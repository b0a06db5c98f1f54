// Pictures whose size is read from their header and whose pixels are decoded
// only when first asked for: what a headless run that never draws relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/ImageSize.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "tests/support/Harness.h"

namespace {

// A 5 x 3 picture, red but for one blue pixel at the top left.
engine::Image marked() {
    // A pixel is four bytes: red, green, blue, alpha. Changing bytes 0 and 2 turns the first one
    // from 255,0,0,255 into 0,0,255,255. Unequal sides and a single odd corner make swapped
    // dimensions or a flipped picture show up.
    engine::Image image(5, 3, {255, 0, 0, 255});
    image.pixels[0] = 0;
    image.pixels[2] = 255;
    return image;
}

TEST(ImageSize, HeadersOfBothFormatsGiveTheSizeAndAnythingElseNone) {
    testing_support::Harness harness;
    const std::vector<uint8_t> png = engine::image_codec::encodePng(marked());
    const std::vector<uint8_t> jpeg = engine::image_codec::encodeJpeg(marked());
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, so the cut at 20 leaves
    // the width without the height. The text row is 24 bytes, long enough for both, so it has to
    // fail by its content and not its length.
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        bool readable;
    } rows[] = {
        {"png", png, true},
        {"jpeg", jpeg, true},
        {"png cut inside its header", {png.begin(), png.begin() + 20}, false},
        {"jpeg cut before its frame", {jpeg.begin(), jpeg.begin() + 4}, false},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!',
          '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!', '!'},
         false},
        {"nothing", {}, false},
    };
    for (const Row& row : rows) {
        // Set anew for each row, so a size left from the row before cannot pass as a result.
        int width = -1;
        int height = -1;
        EXPECT_EQ(engine::readImageSize(row.bytes, &width, &height), row.readable) << row.what;
        if (row.readable) {
            EXPECT_EQ(width, 5) << row.what;
            EXPECT_EQ(height, 3) << row.what;
        } else {
            EXPECT_EQ(width, -1) << row.what << ": outputs left alone";
        }
    }
}

TEST(DecodeOnUse, AFileIsSizedAtOnceAndDecodedOnlyWhenItsPixelsAreAskedFor) {
    testing_support::Harness harness;
    // Not const, because the same bytes are spoiled below for the second file. The PNG header
    // chunk ends before byte 33, so changes from byte 40 on leave the size readable.
    std::vector<uint8_t> png = engine::image_codec::encodePng(marked());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    ASSERT_TRUE(
        files.writeStringToFile(std::string(png.begin(), png.end()), files.getWritablePath() + "marked.png"));
    // The same header with its pixel data spoiled.
    for (std::size_t i = 40; i < png.size(); ++i) png[i] = uint8_t(i);
    ASSERT_TRUE(files.writeStringToFile(std::string(png.begin(), png.end()),
                                        files.getWritablePath() + "spoiled.png"));

    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // Must be set before addImage, which either decodes the file or only reads its size according
    // to this switch. The cache is shared, so the test turns it off again further down.
    cache.setDecodesOnUse(true);
    engine::Texture2D* texture = cache.addImage("marked.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(5, 3));
    // The first call that needs the pixels, so the decoding happens here. The next call must
    // return the same pointer.
    const engine::Image* pixels = texture->getImage();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->pixels, marked().pixels);
    EXPECT_EQ(texture->getImage(), pixels) << "decoded once";

    engine::Texture2D* spoiled = cache.addImage("spoiled.png");
    ASSERT_NE(spoiled, nullptr) << "the header alone is read as it loads";
    EXPECT_EQ(spoiled->getContentSize(), engine::Size(5, 3));
    // A failed decode gives null and leaves the texture and its size in place, so callers must
    // check for null.
    EXPECT_EQ(spoiled->getImage(), nullptr) << "and draws as nothing";

    // Decoded at once (the default), the spoiled file is no picture at all.
    cache.setDecodesOnUse(false);
    // The cache keeps textures under their full path. The entry made above has to go, or addImage
    // could return it without reading the file again.
    cache.removeTextureForKey(files.fullPathForFilename("spoiled.png"));
    EXPECT_EQ(cache.addImage("spoiled.png"), nullptr);
}

}  // namespace
