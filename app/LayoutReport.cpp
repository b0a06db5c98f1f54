/*
 * Runs the engine's layout check on the scene now running and prints the problems found, one line
 * each. Two callbacks tell the engine which nodes are dialogs and which move about. printed_ holds
 * a key for each problem already shown and lasts from call to call, so repeated checks of one
 * screen don't repeat their lines, and its size is the problem count.
 */
#include "app/LayoutReport.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/ui/LayoutCheck.h"
#include "toolkit/DialogBase.h"
#include "units/UnitBase.h"

namespace {

std::string boxText(const engine::Rect& r) {
    char text[96];
    // Rounded to whole points: a width of 12.6 prints as 13. snprintf cuts the text at the
    // buffer's size rather than overrun it.
    std::snprintf(text, sizeof text, "(%.0f %.0f %.0f %.0f)", r.origin.x, r.origin.y, r.size.width,
                  r.size.height);
    return text;
}

// A stretched picture's other box is the size its fixed edges need.
std::string otherName(const engine::LayoutProblem& problem) {
    if (!problem.otherPath.empty()) return problem.otherPath;
    return problem.kind == engine::LayoutProblem::Kind::OutsideDesign ? "design" : "edges";
}

}  // namespace

void LayoutReport::check(const std::string& screen) {
    engine::LayoutCheckOptions options;
    options.isModal = [](const engine::Node* node) {
        return dynamic_cast<const exDialog::DialogBase*>(node) != nullptr;
    };
    // Mobs and bosses walk about; their talk bubbles meet as they pass.
    options.isMover = [](const engine::Node* node) { return dynamic_cast<const UnitBase*>(node) != nullptr; };
    const auto problems = engine::checkLayout(engine::Director::getInstance()->getRunningScene(), options);
    for (const engine::LayoutProblem& problem : problems) {
        const std::string line = "layout: " + screen + " " + problem.path + ": " +
                                 engine::describe(problem.kind) + " " + boxText(problem.box) + " " +
                                 otherName(problem) + " " + boxText(problem.other);
        // The boxes are left out of the key, so a problem whose nodes have shifted by a few points
        // isn't printed again for the same screen.
        const std::string key =
            screen + " " + problem.path + " " + engine::describe(problem.kind) + " " + problem.otherPath;
        if (!printed_.insert(key).second) continue;
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
}
