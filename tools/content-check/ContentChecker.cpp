/*
 * Runs the format checks one after another over a single CheckContext and hands back the problems
 * they reported there. run first makes sure the root is a folder and otherwise stops with that one
 * problem; runOn does the same full run and keeps just the problems of one file.
 */
#include "tools/content-check/ContentChecker.h"

#include <filesystem>

#include "tools/content-check/AlbumCheck.h"
#include "tools/content-check/CheckContext.h"
#include "tools/content-check/FixedFilesCheck.h"
#include "tools/content-check/ItemCheck.h"
#include "tools/content-check/ScenarioCheck.h"
#include "tools/content-check/StageCheck.h"
#include "tools/content-check/StoryRouteCheck.h"
#include "tools/content-check/StringsCheck.h"
#include "tools/content-check/TranslationCheck.h"
#include "tools/content-check/TutorialCheck.h"
#include "tools/content-check/UnitModelCheck.h"

namespace content {

ContentChecker::ContentChecker(std::string resourcesDir) : root_(std::move(resourcesDir)) {}

std::vector<ContentProblem> ContentChecker::run() {
    // Made anew for each call, so the problems and tables of one run never reach the next.
    CheckContext ctx(root_);
    std::error_code ec;
    if (!std::filesystem::is_directory(root_, ec)) {
        ctx.report(root_, "", "is not a folder");
        return ctx.problems();
    }
    // Later checks read what earlier ones loaded: the files, then the models.
    ctx.readEveryJsonFile();
    checkUnitModels(ctx);
    checkItems(ctx);
    checkStages(ctx);
    checkScenarios(ctx);
    checkTutorialTalk(ctx);
    checkTutorialStage(ctx);
    checkEvolutionBranches(ctx);
    checkReachability(ctx);
    checkAlbums(ctx);
    checkStrings(ctx);
    checkTranslations(ctx);
    checkFixedFiles(ctx);
    return ctx.problems();
}

std::vector<ContentProblem> ContentChecker::runOn(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(root_) / file, ec)) {
        return {{file, "", "file is missing"}};
    }
    std::vector<ContentProblem> found;
    // Matches by exact text, so file must be spelled as the checks report it. The returned vector
    // lives until the loop ends, so its elements can be moved from.
    for (ContentProblem& problem : run()) {
        if (problem.file == file) found.push_back(std::move(problem));
    }
    return found;
}

}  // namespace content
