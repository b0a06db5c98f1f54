#pragma once
// A headless engine with the game's managers fresh for each test, recording
// fakes in place of the host, the rewarded-video kit and the photo-share
// plugin, and recorded audio. Stages are written as small files in the
// writable folder, or taken from the shipped content.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/io/SaveStore.h"
#include "platform/fakes/FakeNativeHost.h"
#include "platform/fakes/FakeRewardedVideoKit.h"
#include "stage/MainScene.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingAudio.h"

// Scripted lrand48 results, then a fixed 0 (a roll that always succeeds).
class ScriptedRandom : public engine::RandomSource {
public:
    explicit ScriptedRandom(std::deque<long> rolls) : rolls_(std::move(rolls)) {}
    long lrand48() override {
        if (rolls_.empty()) return 0;
        const long next = rolls_.front();
        rolls_.pop_front();
        return next;
    }

private:
    std::deque<long> rolls_;
};

class StageFixture : public ::testing::Test {
protected:
    StageFixture() : StageFixture(testing_support::Harness::defaultResourceRoot()) {}
    // The same over the content folder `resourceRoot` (a private copy a test edits).
    explicit StageFixture(const std::string& resourceRoot);
    ~StageFixture() override;

    // Writes the text as a file in the writable folder and returns its path.
    std::string writeStage(const std::string& name, const std::string& text);
    // Runs a main scene on the stage file and returns it (null when it has none).
    MainScene* runStage(const std::string& path);
    // The centre of a node in design coordinates.
    static engine::Vec2 centreOf(const engine::Node* node);
    void tapNode(const engine::Node* node) { harness.tap(centreOf(node)); }
    // Waits (up to a second of frames) for the share dialog, as the picture it
    // shows is saved in the background, and closes it as a player who does not
    // share would. False when no share dialog came.
    bool declineShare();

    static engine::SaveStore& store() { return engine::SaveStore::getInstance(); }
    static int savedInt(const char* name) {
        return store().getIntegerForKey(std::string("System_Save_") + name, 0);
    }

    testing_support::Harness harness;
    testing_support::RecordingAudio* audio = nullptr;
    FakeNativeHost* host = nullptr;
    FakeRewardedVideoKit* kit = nullptr;
};
