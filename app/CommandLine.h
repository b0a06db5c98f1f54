#pragma once
// CommandLine: the options of the program `velmira`.
//
//   --data-dir DIR     writable folder and save store (default: the user's
//                      XDG data folder, ~/.local/share/velmira)
//   --resources DIR    the content folder (default: the build's resources/,
//                      or $VELMIRA_RESOURCE_DIR)
//   --headless         no window on screen (SDL's dummy video driver)
//   --seconds S        run S seconds of frames, then quit (S > 0)
//   --frames N         run N frames, then quit (N >= 1)
//   --screenshot FILE  write the last frame as PNG before quitting
//   --print-save       print every save entry as one JSON object per line
//                      ({"key", "type", "value"}) and exit
//   --start PATH       open this stage file (under json/Stage/) over the save
//                      as it is, instead of the title
//   --seed N           seed the game's random source (N >= 0)
//   --clock EPOCH      start the wall clock at EPOCH seconds; headless runs
//                      then advance it with the frame time
//   --input FILE       play a script of timed events (see InputScript.h)
//   --mark-first-frame print "velmira: first frame" on standard error once
//                      the first frame is on screen (for timing the launch)
//   --help             print the usage and exit
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RunOptions.h"

struct CommandLine {
    std::string dataDir;
    std::string resourceDir;
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string screenshot;
    bool printSave = false;
    bool help = false;
    std::string startPath;
    std::optional<long> seed;
    std::optional<double> clock;
    std::string inputFile;
    bool markFirstFrame = false;

    // The options, or nullopt with `error` saying what is wrong (an unknown
    // option, a missing or malformed value, --seconds with --frames).
    [[nodiscard]] static std::optional<CommandLine> parse(const std::vector<std::string>& arguments,
                                                          std::string* error);
    [[nodiscard]] static const char* usage();

    // What the run loop is to do: headless or in a window, for how long, with
    // which screenshot. A headless run draws at the full design size
    // (750 x 1334), so its screenshots show the game pixel for pixel; a
    // window opens at half of it.
    [[nodiscard]] engine::RunOptions runOptions() const;
};
