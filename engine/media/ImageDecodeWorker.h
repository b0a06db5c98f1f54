#pragma once
// ImageDecodeWorker: decodes PNG and JPEG bytes that came from outside (a
// picture downloaded at run time) on a thread of its own, so a large or slow
// picture never stalls a frame, and refuses pictures too big to be worth it
// before a single pixel is decoded.
//
// `decode` only queues the job and returns. The worker reads the size the
// picture declares in its header (readImageSize): bytes that are not PNG or
// JPEG, or declare more than the job's largest size, are refused; the rest
// are decoded through the installed ImageCodec, and a result of another size
// than the header's is refused too. The completion runs on the main thread
// (MainThreadQueue) with the image, empty when refused or undecodable.
//
// A job may carry a cancellation flag (HttpCancellation::flag() will do):
// once it is set the job delivers nothing. destroyInstance stops the worker;
// no completion of a job queued before it runs afterwards. Completions are
// destroyed on the main thread. decode is thread-safe; destroyInstance is
// for the main thread, before the ImageCodec goes. With the workers inline
// (engine/core/Background.h) there is no thread: a job is decoded on the main
// thread in a later frame, and its completion runs right after.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/media/Image.h"

namespace engine {

struct ImageDecodeJob {
    std::vector<uint8_t> bytes;
    int maxWidth = 0;  // the largest size accepted, in pixels
    int maxHeight = 0;
    // Null: never cancelled.
    std::shared_ptr<const std::atomic<bool>> cancellation;
};

class ImageDecodeWorker {
public:
    using Done = std::function<void(Image image)>;

    static ImageDecodeWorker& getInstance();
    static void destroyInstance();

    ImageDecodeWorker(const ImageDecodeWorker&) = delete;
    ImageDecodeWorker& operator=(const ImageDecodeWorker&) = delete;

    void decode(ImageDecodeJob job, Done done);

    // The picture the job's bytes hold within its limits, empty otherwise;
    // what the worker runs, on the calling thread.
    [[nodiscard]] static Image decodeWithin(const ImageDecodeJob& job);

private:
    struct Pending {
        ImageDecodeJob job;
        Done done;
    };

    ImageDecodeWorker();
    ~ImageDecodeWorker();
    void run();

    const bool inline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> pending_;
    bool stopping_ = false;
    // Shared with posted completions: false once the worker is destroyed.
    std::shared_ptr<std::atomic<bool>> alive_;
    std::thread thread_;
};

}  // namespace engine
