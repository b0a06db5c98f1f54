#pragma once
// LayoutReport: runs the engine's layout check (engine/ui/LayoutCheck.h) on
// the running scene for `velmira --layout-check`, with the game's modal
// dialogs as the dialogs, and prints each problem once per screen on
// standard output:
//
//   layout: SCREEN NODE-PATH: KIND (x y w h) OTHER-PATH (x y w h)
//
// SCREEN names where it was seen (the screen's class and its file, or the
// script's shot); the boxes are in design points, origin bottom left; the
// other is the label overlapped, the panel or button left, the design area
// ("design"), the dialog covered or the size a stretched picture's edges
// need ("edges"). Owned by whoever drives the run; main thread only.
#include <set>
#include <string>

class LayoutReport {
public:
    // The exit code of a run that found problems.
    static constexpr int kExitProblems = 4;

    // Checks the running scene now and prints what was not printed before for
    // this screen.
    void check(const std::string& screen);
    [[nodiscard]] int problemCount() const { return int(printed_.size()); }

private:
    std::set<std::string> printed_;
};
