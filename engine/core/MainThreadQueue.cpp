#include "engine/core/MainThreadQueue.h"

#include <utility>

#include "engine/base/SingletonRegistry.h"

namespace engine {

namespace {
std::mutex instanceMutex;
MainThreadQueue* instance = nullptr;
}  // namespace

MainThreadQueue& MainThreadQueue::getInstance() {
    // Worker threads reach the queue through getInstance too, so creation must
    // not race with a first post from another thread.
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance = new MainThreadQueue();
        SingletonRegistry::add(&MainThreadQueue::destroyInstance);
    }
    return *instance;
}

void MainThreadQueue::destroyInstance() {
    MainThreadQueue* doomed = nullptr;
    {
        std::lock_guard lock(instanceMutex);
        doomed = std::exchange(instance, nullptr);
    }
    // Outside the lock: a dropped task's captures may reach getInstance.
    delete doomed;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake = wake_;
    }
    if (wake) wake();
}

void MainThreadQueue::setWakeHook(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadQueue::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    // Tasks run without the lock held so that they (and other threads) can post.
    while (!batch.empty()) {
        std::function<void()> task = std::move(batch.front());
        batch.pop_front();
        try {
            task();
        } catch (...) {
            std::lock_guard lock(mutex_);
            tasks_.insert(tasks_.begin(), std::make_move_iterator(batch.begin()),
                          std::make_move_iterator(batch.end()));
            throw;
        }
    }
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
