#pragma once
// UpperScreens: the screens the stage opens that live in the layers above it
// - the story scene a clear hands over to (and the evolution plays before),
// the top menu of the album button, and the talk the tutorial plays over
// its stage.
//
// The stage cannot name them, so it asks these makers, which the program
// installs once at launch as UpwardCalls<UpperScreens> (a test fixture does
// the same); an empty one makes nothing. A screen maker returns a
// new autoreleased node, or null when the screen cannot be made; the caller
// then goes on without it. The talk maker returns a talk the caller owns, or
// null without a maker. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "common/UpwardCalls.h"
#include "stage/TalkScript.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

struct UpperScreens {
    // A new scene playing the scenario file; replay is true for album replays.
    std::function<engine::Scene*(const std::string& scriptPath, bool replay)> storyScene;
    // The top menu, to be added over the main scene.
    std::function<engine::Node*()> topMenu;
    // An interpreter that has loaded the scenario file and run its first
    // step; one whose file was rejected has no root layer.
    std::function<std::unique_ptr<TalkScript>(const std::string& scriptPath)> talkScript;

    // What the installed makers give; null without a maker.
    [[nodiscard]] static engine::Scene* makeStoryScene(const std::string& scriptPath, bool replay);
    [[nodiscard]] static engine::Node* makeTopMenu();
    [[nodiscard]] static std::unique_ptr<TalkScript> makeTalkScript(const std::string& scriptPath);
};
