// Fuzz target: scenario files. Any bytes as the story a story scene plays
// either show the white background or a story that runs two seconds of
// frames, tapped through, in a fresh headless game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzGame.h"
#include "scenario/StoryScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame game;
    // Under json/Scenario/ so that hand-overs to other stories see a scenario path.
    const std::string path =
        game.writeFile("json/Scenario/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    game.harness().run(StoryScene::createScene(path, false));
    game.playFrames(120, 5);
    return 0;
}
