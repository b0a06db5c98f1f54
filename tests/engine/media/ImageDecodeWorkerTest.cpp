// Pictures from outside decoded on the worker: refused by their header when
// too large or of another format, delivered on the main thread only, and not
// at all once their waiter withdrew.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpCancellation.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/ImageDecodeWorker.h"
#include "tests/support/Harness.h"

namespace {

using engine::ImageDecodeJob;
using engine::ImageDecodeWorker;

// Decoding is checked in two ways: directly, through a call that returns the image at once, and
// through the worker, whose results wait in the main thread's queue. The direct test runs a table
// of real, foreign and made-up pictures against size limits, with an empty image standing for
// refusal. The worker test submits one job that is cancelled and one that is not, waits until both
// have reached the queue, then runs the queue and looks at which callback was called and on which
// thread.
ImageDecodeJob jobFor(std::vector<uint8_t> bytes, int maxWidth, int maxHeight) {
    ImageDecodeJob job;
    job.bytes = std::move(bytes);
    job.maxWidth = maxWidth;
    job.maxHeight = maxHeight;
    return job;
}

// The signature and header of a PNG that declares side x side pixels, and
// nothing after: what a picture of a few kilobytes can claim.
std::vector<uint8_t> pngHeaderClaiming(unsigned side) {
    std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 2; ++i) {
        // Width and then height, each as four bytes with the highest first: 16000 is 0x3E80 and
        // becomes 00 00 3E 80.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(side >> shift));
    }
    // The first five bytes complete the 13 that the header's length field declares, after eight
    // for the two sizes; the last four fill the place of the checksum.
    bytes.insert(bytes.end(), {1, 0, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(ImageDecodeWorker, OnlyPngAndJpegWithinTheLimitsAreDecoded) {
    testing_support::Harness harness;
    const engine::Image picture(5, 3, {255, 136, 34, 255});
    const std::vector<uint8_t> png = engine::image_codec::encodePng(picture);
    const std::vector<uint8_t> jpeg = engine::image_codec::encodeJpeg(picture);
    const std::vector<uint8_t> gif = {'G',  'I', 'F', '8', '9', 'a',  1, 0, 1, 0,   0x80, 0, 0,   0xff, 0x88,
                                      0x22, 0,   0,   0,   '!', 0xf9, 4, 1, 0, 0,   0,    0, ',', 0,    0,
                                      0,    0,   1,   0,   1,   0,    0, 2, 2, 'D', 1,    0, ';'};
    // The limits are inclusive: the 5 x 3 picture passes at exactly 5 x 3 and fails when either
    // side allows one pixel less.
    struct Row {
        const char* what;
        ImageDecodeJob job;
        bool decoded;
    } rows[] = {
        {"png within", jobFor(png, 5, 3), true},
        {"jpeg within", jobFor(jpeg, 10, 10), true},
        {"png one pixel too wide", jobFor(png, 4, 3), false},
        {"jpeg one pixel too high", jobFor(jpeg, 5, 2), false},
        {"gif", jobFor(gif, 100, 100), false},
        {"16000 x 16000 claimed", jobFor(pngHeaderClaiming(16000), 2048, 2048), false},
        {"header claiming less than the pixels hold", jobFor(pngHeaderClaiming(2), 100, 100), false},
        {"nothing", jobFor({}, 100, 100), false},
    };
    for (const Row& row : rows) {
        const engine::Image image = ImageDecodeWorker::decodeWithin(row.job);
        // Refusal by limit and failure to decode look the same here. The claimed 2 x 2 header is
        // well within 100 x 100, yet has no pixel data behind it, so it must come back empty too.
        EXPECT_EQ(!image.empty(), row.decoded) << row.what;
        if (row.decoded) {
            // The limits only admit a picture and do not resize it: the JPEG allowed 10 x 10 still
            // comes out 5 x 3.
            EXPECT_EQ(image.width, 5) << row.what;
            EXPECT_EQ(image.height, 3) << row.what;
        }
    }
}

TEST(ImageDecodeWorker, APictureArrivesOnTheMainThreadAndNotAtAllForAWaiterThatWithdrew) {
    testing_support::Harness harness;
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    const std::vector<uint8_t> png = engine::image_codec::encodePng(engine::Image(5, 3, {0, 0, 255, 255}));

    // The optional tells a callback that never ran from one that brought an empty image.
    std::optional<engine::Image> delivered;
    std::thread::id deliveredOn;
    engine::HttpCancellation withdrawn;
    bool withdrawnHeard = false;
    ImageDecodeJob cancelled = jobFor(png, 5, 3);
    cancelled.cancellation = withdrawn.flag();
    ImageDecodeWorker::getInstance().decode(std::move(cancelled),
                                            [&](engine::Image) { withdrawnHeard = true; });
    // Cancelled only after the job was handed over, so the worker may not have started it, may be
    // decoding it or may be done; the callback must stay silent in every case.
    withdrawn.cancel();
    ImageDecodeWorker::getInstance().decode(jobFor(png, 5, 3), [&](engine::Image image) {
        delivered = std::move(image);
        deliveredOn = std::this_thread::get_id();
    });

    // The deadline keeps a broken worker from hanging the suite; no speed check.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waiting for two entries means the withdrawn job has to reach the queue as well, so the
    // silence checked at the end is not just a job that was still on its way.
    while (queue.pendingCount() < 2 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(delivered.has_value()) << "delivered outside the main thread's queue";
    // The callbacks run inside this call, on the test's own thread, while the locals they captured
    // by reference are still alive.
    queue.runPending();
    ASSERT_TRUE(delivered.has_value());
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(delivered->width, 5);
    EXPECT_FALSE(withdrawnHeard);
}

}  // namespace
