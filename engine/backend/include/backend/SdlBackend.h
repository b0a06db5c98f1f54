#pragma once
// installSdlBackend: puts the SDL implementations behind the engine's
// interfaces - the run loop (which installs the audio engine and the window's
// renderer when the program runs), the image codec and the text rasteriser.
//
// The program calls it once at start-up, before anything loads a picture or
// makes a label; tests, tools and benchmarks call it in their set-up. Calling
// it again replaces the installed objects with fresh ones. Main thread only,
// while no other thread codes pictures.
namespace engine {

void installSdlBackend();

}  // namespace engine
