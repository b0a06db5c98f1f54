#include "engine/media/ImageDecodeWorker.h"

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Background.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/ImageSize.h"

namespace engine {

namespace {

std::mutex instanceMutex;
ImageDecodeWorker* instance = nullptr;

bool isCancelled(const std::shared_ptr<const std::atomic<bool>>& flag) {
    return flag && flag->load();
}

}  // namespace

ImageDecodeWorker& ImageDecodeWorker::getInstance() {
    // The worker posts to the main-thread queue: it exists first, so the
    // registry stops the worker before the queue goes.
    MainThreadQueue::getInstance();
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new ImageDecodeWorker();
        SingletonRegistry::add(&ImageDecodeWorker::destroyInstance);
    }
    return *instance;
}

void ImageDecodeWorker::destroyInstance() {
    std::lock_guard lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

ImageDecodeWorker::ImageDecodeWorker()
    : inline_(background::isInline()), alive_(std::make_shared<std::atomic<bool>>(true)) {
    if (!inline_) thread_ = std::thread([this] { run(); });
}

ImageDecodeWorker::~ImageDecodeWorker() {
    alive_->store(false);
    if (inline_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Jobs never started are destroyed here, on the main thread.
    pending_.clear();
}

void ImageDecodeWorker::decode(ImageDecodeJob job, Done done) {
    if (inline_) {
        // Decoded in a later frame, as the thread's result would arrive: the
        // caller never sees its completion run inside decode.
        MainThreadQueue::getInstance().post(
            [alive = alive_, job = std::move(job), done = std::move(done)]() mutable {
                if (!alive->load() || isCancelled(job.cancellation)) return;
                Image image = decodeWithin(job);
                if (!isCancelled(job.cancellation) && done) done(std::move(image));
            });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(job), std::move(done)});
    }
    wake_.notify_one();
}

Image ImageDecodeWorker::decodeWithin(const ImageDecodeJob& job) {
    int width = 0;
    int height = 0;
    // The header alone says what decoding would cost: a few bytes may
    // declare gigabytes of pixels.
    if (!readImageSize(job.bytes, &width, &height)) return {};
    if (width > job.maxWidth || height > job.maxHeight) return {};
    Image image = image_codec::decode(job.bytes);
    if (image.width != width || image.height != height) return {};
    return image;
}

void ImageDecodeWorker::run() {
    for (;;) {
        Pending next;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) return;
            next = std::move(pending_.front());
            pending_.pop_front();
        }
        Image image = isCancelled(next.job.cancellation) ? Image() : decodeWithin(next.job);
        // The completion travels inside the posted task, so it is run and
        // destroyed on the main thread; the flags drop it once nobody waits.
        MainThreadQueue::getInstance().post([alive = alive_, cancellation = std::move(next.job.cancellation),
                                             done = std::move(next.done),
                                             image = std::move(image)]() mutable {
            if (alive->load() && !isCancelled(cancellation) && done) done(std::move(image));
        });
    }
}

}  // namespace engine
