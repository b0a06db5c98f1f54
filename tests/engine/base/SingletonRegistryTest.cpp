// The one reset point: what order instances go in, and that nothing survives.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpClient.h"
#include "engine/media/TextureCache.h"

namespace {

using engine::SingletonRegistry;
using Stage = SingletonRegistry::Stage;

std::string trace;

void destroyA() {
    trace += "A";
}
void destroyB() {
    trace += "B";
}
void destroyC() {
    trace += "C";
}
void resetClock() {
    trace += "clock ";
}
void destroyDirector() {
    trace += "director ";
}
// Its destroy brings A back into being, as a scene's cleanup may reach a cache.
void destroyRecreatingA() {
    trace += "R";
    SingletonRegistry::add(&destroyA);
}

TEST(SingletonRegistry, ScenesGoFirstThenServicesInReverseOfCreationThenTheResets) {
    SingletonRegistry::destroyAll();
    trace.clear();
    SingletonRegistry::add(&resetClock, Stage::Last);
    SingletonRegistry::add(&destroyA);
    SingletonRegistry::add(&destroyB);
    SingletonRegistry::add(&destroyDirector, Stage::Scenes);
    SingletonRegistry::add(&destroyA);  // already known: keeps its place
    SingletonRegistry::add(&destroyC);
    SingletonRegistry::destroyAll();
    EXPECT_EQ(trace, "director CBAclock ");
    trace.clear();
    SingletonRegistry::destroyAll();
    EXPECT_EQ(trace, "") << "the list is empty after a reset";
}

TEST(SingletonRegistry, AnInstanceBroughtBackByADestroyGoesInTheNextRound) {
    SingletonRegistry::destroyAll();
    trace.clear();
    SingletonRegistry::add(&destroyRecreatingA);
    SingletonRegistry::add(&destroyB);
    SingletonRegistry::destroyAll();
    EXPECT_EQ(trace, "BRA");
}

TEST(SingletonRegistry, TheRealInstancesAreAllGoneAfterOneCall) {
    engine::HttpClient::getInstance();  // makes the main-thread queue first
    engine::TextureCache::getInstance();
    engine::Director::getInstance();
    SingletonRegistry::destroyAll();
    EXPECT_EQ(engine::Director::peekInstance(), nullptr);
    // Posting to the queue after the reset reaches a fresh, empty one.
    int ran = 0;
    engine::MainThreadQueue::getInstance().post([&ran] { ++ran; });
    engine::MainThreadQueue::getInstance().runPending();
    EXPECT_EQ(ran, 1);
    SingletonRegistry::destroyAll();
}

}  // namespace
