#pragma once
// FuzzGame: a headless engine with the game's managers fresh for one fuzz
// input - the harness, recording fakes in place of the host, the rewarded-
// video kit and the photo-share plugin, the layer makers, the player and item
// managers, and the strings file on the search paths. The same start a game
// test gets, without the test framework (the fuzz build has none).
//
// Every frame it steps is drawn on a small off-screen software renderer, so
// what the input puts on screen goes through the rasteriser too.
//
// Made on the stack for each input; destruction lets a picture being saved
// finish, then destroys the scenes and every manager before the harness and
// its writable folder go. Main thread only.
#include <memory>
#include <string>

#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"

class FuzzGame {
public:
    FuzzGame();
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    testing_support::Harness& harness() { return harness_; }
    // Writes the bytes as `relative` under the writable folder (found first
    // on the search paths), making its folders; returns `relative`.
    std::string writeFile(const std::string& relative, const std::string& bytes);
    // Steps `frames` frames, tapping the middle of the screen every `tapEvery`.
    void playFrames(int frames, int tapEvery);

    // The output fuzzed frames are drawn at: a quarter of the design each way.
    static constexpr int kPixelsWide = 188;
    static constexpr int kPixelsHigh = 334;

private:
    testing_support::Harness harness_;
    std::unique_ptr<testing_support::RenderHarness> render_;
};
