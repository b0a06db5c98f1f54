// Fuzz target: stage files. Any bytes as the stage a main scene is made for
// either leave no stage or a stage that plays a second of frames, with taps,
// in a fresh headless game.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzGame.h"
#include "stage/MainScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame game;
    const std::string path =
        game.writeFile("json/Stage/fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    game.harness().run(MainScene::createScene(path));
    game.playFrames(60, 7);
    return 0;
}
