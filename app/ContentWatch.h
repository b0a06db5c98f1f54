#pragma once
// ContentWatch: the preview of one content file (`velmira --start FILE
// --watch`). It plays the stage or scenario the file describes and, whenever
// the file changes on disk, plays it again from its start - but only once the
// content checker finds nothing wrong with it; until then the running scene
// is a ContentProblemsScene listing the checker's lines for that file.
//
// A change is any difference in whether the file is there, its size or its
// modification time. The file's state is taken before it is read, so a file
// still being written when it is checked (it does not parse, a problem like
// any other) changes again when the writer finishes and is checked again.
//
// Every reload starts the file as --start does, over the save as it stands:
// whatever the play before it wrote (scores, opened forms and stories, items,
// the file the title resumes, the mobs left on the stage) carries over, and
// nothing of the scene it replaces does.
//
// Made by the program before the launch and kept until the run ends; the
// scene it asks for replaces the running one at the next frame's scene
// change. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content-check/ContentProblem.h"

namespace engine {
class Scene;
}

class ContentWatch {
public:
    // How often, in seconds of real time, the file is looked at.
    static constexpr double kPollInterval = 0.5;

    // `path` as --start takes it ("json/Stage/pure1.json"), inside the
    // content folder `resourceRoot`. Reads nothing yet.
    ContentWatch(std::string resourceRoot, std::string path);

    // Checks the file as it is now and makes the scene that shows it: the
    // stage or story when the checker finds no problem, the problems screen
    // otherwise. Null only when no node can be made.
    [[nodiscard]] engine::Scene* createScene();
    // Real seconds since the last call; once kPollInterval has gathered, looks
    // at the file (pollNow).
    void tick(double realSeconds);
    // Looks at the file now; when it changed since the last check, asks the
    // Director to replace the running scene with createScene() and returns
    // true.
    bool pollNow();

    // What the last check found (empty when the file was loaded).
    [[nodiscard]] const std::vector<content::ContentProblem>& getProblems() const { return problems_; }

private:
    struct FileState {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const FileState&) const = default;
    };
    [[nodiscard]] FileState currentState() const;

    std::string root_;
    std::string path_;
    FileState seen_;
    double sinceLastLook_ = 0;
    std::vector<content::ContentProblem> problems_;
};
