#pragma once
// ScreenWatch: names what is on screen - the running scene's screen (by its
// layer's class: TitleScene, StoryScene with its scenario file, ...) and the
// topmost overlay over it (a dialog, the item dialog, the share dialog, the
// movie dialog, a playing video) - and writes the numbered screenshots of an
// autoplay's --shots folder.
//
// Reads the Director's running scene only. Owned by the autoplay driver;
// main thread only. Failure: a shot that cannot be written is reported on
// standard error and the run goes on.
#include <string>

namespace engine {
class Node;
}

class ScreenWatch {
public:
    struct Screen {
        std::string scene;              // empty while a transition runs or nothing runs
        std::string file;               // the story's scenario file; empty for other screens
        std::string overlay;            // empty when nothing lies over the screen, or when not asked for
        engine::Node* layer = nullptr;  // the screen's layer; null with an empty scene
        [[nodiscard]] bool sameAs(const Screen& other) const {
            return scene == other.scene && file == other.file && layer == other.layer;
        }
    };

    explicit ScreenWatch(std::string shotsDir) : shotsDir_(std::move(shotsDir)) {}

    // The overlay is named only when asked for: it takes a walk of the
    // whole scene tree, and only the shots use it.
    [[nodiscard]] static Screen current(bool nameOverlay = false);
    // True when shots are written (a folder was given).
    [[nodiscard]] bool shooting() const { return !shotsDir_.empty(); }
    // Writes the next numbered shot, DIR/NNN-NAME.png; nothing without a folder.
    void shoot(const std::string& name);
    // Writes the running scene to `path`; false when it could not.
    static bool shootTo(const std::string& path);

private:
    std::string shotsDir_;
    int shotCount_ = 0;
};
