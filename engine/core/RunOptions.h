#pragma once
// RunOptions: how the application's run loop runs - in a window or headless,
// for how long, and whether it leaves a screenshot behind. A plain value;
// parse() reads the command line.
//
// Command line (any order; anything else is kept in `rest` for the game):
//   --headless            no window shown, SDL's dummy video driver, no sound
//                         device, frames stepped at a fixed dt without sleeping
//   --frames N            quit after N frames (N >= 1)
//   --seconds S           quit after S seconds of the run (S > 0; headless
//                         counts frame time, a window counts real time; time
//                         in the background counts too)
//   --screenshot FILE     write the running scene as PNG (one pixel per design
//                         point) before quitting; relative to the current folder
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A window's size in points when it is not fullscreen, and whether it is.
struct WindowPlacement {
    int width = 375;
    int height = 667;
    bool fullscreen = false;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct RunOptions {
    std::string windowTitle;  // the program names its window
    // The window's size in points (headless: in pixels of the picture drawn).
    int windowWidth = 375;
    int windowHeight = 667;
    bool headless = false;
    // A window opens fullscreen (on its whole screen, the design letterboxed).
    bool fullscreen = false;
    // A picture of the content tree shown as the window's icon; none when
    // empty or unreadable.
    std::string windowIcon;
    long frames = 0;     // 0: no limit
    double seconds = 0;  // 0: no limit
    std::string screenshotFile;
    // When not empty: every stepped frame's time is written there when the
    // run ends, one a line - the milliseconds its update, drawing and
    // presenting took, and those since the frame before began - after two
    // comment lines ("# ...": the renderer and how it draws, the columns). A
    // file that cannot be written is reported and fails the run.
    std::string frameTimesFile;
    // A software renderer draws turned and mirrored pictures with SDL's own
    // calls instead of the engine's rasteriser (for comparing the two).
    bool sdlDrawing = false;
    std::vector<std::string> rest;
    // Called once every turn of the loop, before the frame is stepped - and in
    // the background, where no frame is stepped, instead of it - with the
    // seconds that turn stands for (the fixed frame time headless, the real
    // time that passed in a window). Drives scripted runs: a script can bring
    // a run back from the background because its ticks go on there.
    std::function<void(double seconds)> onTick;
    // Called once, right after the first frame has been drawn and presented
    // (the launch benchmark times the start by it).
    std::function<void()> onFirstFrame;
    // Called once when a run in a shown window ends, with where the window
    // was, so that the next run can open it the same way. Never headless.
    std::function<void(const WindowPlacement&)> onWindowClosing;
    // A page's run has no caller to return to (Application::run never
    // returns there): called once its frames are over and everything the
    // run set up is gone, with the run's exit code; what it returns is the
    // program's. Where run() returns, the caller does that work itself and
    // this is never called.
    std::function<int(int exitCode)> onRunEnded;

    // Parses argv[1..]. Returns false, with `error` saying what is wrong, for
    // an option without its value or with a value out of range; `options`
    // then holds what was read up to there.
    static bool parse(int argc, const char* const* argv, RunOptions& options, std::string& error);
};

}  // namespace engine
