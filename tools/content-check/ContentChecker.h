#pragma once
// ContentChecker: validates a resources folder (json/, res/, fonts/,
// LocalizeString/) against the formats the game reads and the rules its code
// hard-codes, and follows every cross-reference between files.
//
// Construct it with the folder, call `run()`; it owns nothing outside itself
// and reads the files only during `run()`. JSON is read with the game's own
// forgiving reader, so a member of the wrong type is reported the way the
// game would treat it: as absent. Each format's checks live in their own file
// (UnitModelCheck, ItemCheck, StageCheck, ScenarioCheck, TutorialCheck,
// StoryRouteCheck, AlbumCheck, StringsCheck, FixedFilesCheck), the English
// translations of both in TranslationCheck and StringsCheck.
#include <string>
#include <vector>

#include "tools/content-check/ContentProblem.h"

namespace content {

class ContentChecker {
public:
    explicit ContentChecker(std::string resourcesDir);

    // Checks everything and returns the problems found, in a stable order.
    // Never throws; unreadable files are problems like any other.
    std::vector<ContentProblem> run();
    // The problems `run()` finds in one file (a path relative to the folder,
    // "json/Stage/pure1.json"), in the same order; a file that is not there
    // is one problem, "file is missing". The whole folder is still read, as
    // the file's cross-references reach into it. Never throws.
    std::vector<ContentProblem> runOn(const std::string& file);

private:
    std::string root_;
};

}  // namespace content
