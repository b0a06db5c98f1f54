/*
 * Polls one file's existence, size and modification time, and swaps the running scene when they
 * differ from seen_. tick gathers real time and calls pollNow, which compares and then has
 * createScene record the new state, run the checker and choose between the start scene and the
 * problems screen. As createScene renews seen_, one change leads to one reload.
 */
#include "app/ContentWatch.h"

#include "app/ContentProblemsScene.h"
#include "app/StartScene.h"
#include "engine/core/Director.h"
#include "tools/content-check/ContentChecker.h"

ContentWatch::ContentWatch(std::string resourceRoot, std::string path)
    : root_(std::move(resourceRoot)), path_(std::move(path)) {}

engine::Scene* ContentWatch::createScene() {
    // Taken before the file is read: a write that lands during the check
    // shows as a change at the next look.
    seen_ = currentState();
    problems_ = content::ContentChecker(root_).runOn(path_);
    if (problems_.empty()) {
        if (engine::Scene* scene = createStartScene(path_)) return scene;
        problems_.push_back({path_, "", "the game could not open it"});
    }
    std::vector<std::string> lines;
    for (const content::ContentProblem& problem : problems_) lines.push_back(problem.text());
    return ContentProblemsScene::createScene(path_, lines);
}

void ContentWatch::tick(double realSeconds) {
    sinceLastLook_ += realSeconds;
    if (sinceLastLook_ < kPollInterval) return;
    sinceLastLook_ = 0;
    pollNow();
}

bool ContentWatch::pollNow() {
    if (currentState() == seen_) return false;
    engine::Director::getInstance()->replaceScene(createScene());
    return true;
}

ContentWatch::FileState ContentWatch::currentState() const {
    const std::filesystem::path file = std::filesystem::path(root_) / path_;
    std::error_code error;
    FileState state;
    state.exists = std::filesystem::is_regular_file(file, error);
    // A missing file leaves size and time at their defaults, so two looks at a missing file
    // compare equal and cause no reload.
    if (!state.exists) return state;
    state.size = std::filesystem::file_size(file, error);
    state.modified = std::filesystem::last_write_time(file, error);
    return state;
}
