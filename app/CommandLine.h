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
//   --watch            with --start: check the file with the content checker
//                      first and start it again whenever it changes on disk
//                      (see ContentWatch.h)
//   --seed N           seed the game's random source (N >= 0)
//   --clock EPOCH      start the wall clock at EPOCH seconds; headless runs
//                      then advance it with the frame time
//   --input FILE       play a script of timed events (see InputScript.h)
//   --autoplay         play the game as a player would (app/autoplay/), with
//     --route R        pure (default), gyaru or subcul
//     --form N         the route's final form to aim for (the route follows
//                      from the form when --route is not given)
//     --player P       route (default: plays for the route and form) or
//                      careless (hunts the nearest, uses items as they come)
//     --speed N        game seconds per real second (default: as fast as it can)
//     --until U        "ending" (default) or a stage or scenario file: stop there
//     --shots DIR      a PNG of every new screen, DIR/NNN-NAME.png
//     --summary-json FILE   the summary as one JSON object
//   --layout-check     with --autoplay or --input: check the layout of every
//                      screen autoplay visits, or at every shot of the script,
//                      print each problem (app/LayoutReport.h) and exit 4
//                      when there were any
//   --ad-stand-ins     draw the footer banner and the interstitials of the
//                      desktop host (otherwise only $VELMIRA_AD_STAND_INS
//                      asks for them; see DesktopNativeHost.h)
//   --frame-times FILE when the run ends, write each frame's time, one a line:
//                      the milliseconds its update, drawing and showing took,
//                      and those since the frame before began (see RunOptions.h)
//   --sdl-drawing      draw on the software renderer with SDL's own calls
//                      instead of the engine's rasteriser (for comparing the
//                      two; accelerated windows draw with SDL anyway)
//   --mark-first-frame print "velmira: first frame" on standard error once
//                      the first frame is on screen (for timing the launch)
//   --lang ja|en       show the game in Japanese or English (otherwise: the
//                      language chosen on the settings screen, else the
//                      system's locale; an --autoplay or --input run is in
//                      Japanese unless this says otherwise)
//   --help, -h         print the usage and exit
//   --version          print "velmira VERSION" and exit
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayGoal.h"
#include "app/autoplay/AutoplayPlayer.h"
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
    bool version = false;
    std::string startPath;
    bool watch = false;
    std::optional<long> seed;
    std::optional<double> clock;
    std::string inputFile;
    bool autoplay = false;
    std::string route;
    std::optional<int> form;
    std::optional<AutoplayGoal> autoplayGoal;  // with --autoplay: the route and form, checked
    std::optional<AutoplayPlayer> player;      // given: --player; autoplay plays Route without it
    std::optional<double> speed;
    std::string until = "ending";
    std::string shotsDir;
    std::string summaryJson;
    bool decodePictures = false;  // autoplay: decode at load even though no frame is drawn
    bool skipRead = false;        // autoplay: after the ending, play again skipping the read lines
    bool markFirstFrame = false;
    bool adStandIns = false;
    bool layoutCheck = false;
    std::string frameTimesFile;
    bool sdlDrawing = false;
    std::string language;  // "ja", "en" or empty (not given)

    // The options, or nullopt with `error` saying what is wrong (an unknown
    // option, a missing or malformed value (--lang other than ja or en), --seconds with --frames, --watch
    // without --start or with --autoplay, an autoplay option without
    // --autoplay, --autoplay with --input, a form that is not the route's).
    [[nodiscard]] static std::optional<CommandLine> parse(const std::vector<std::string>& arguments,
                                                          std::string* error);
    [[nodiscard]] static const char* usage();

    // What the run loop is to do: headless or in a window, for how long, with
    // which screenshot. A headless run draws at the full design size
    // (750 x 1334), so its screenshots show the game pixel for pixel; a
    // window opens at half of it.
    [[nodiscard]] engine::RunOptions runOptions() const;
};
