#pragma once
// ContentProblemsScene: the plain screen a watched content file shows instead
// of its stage or story while the content checker finds problems in it
// (`velmira --start FILE --watch`). A heading names the file and the count;
// below it, one wrapped line per problem exactly as the checker prints it
// ("file: json.path: message"), top to bottom; the lines that do not fit are
// left out and counted in a last line. The screen does nothing on a touch:
// the next change to the file is what moves on.
//
// createScene(file, lines) makes a new autoreleased scene whose only child is
// this layer; null when no node can be made. Labels whose font cannot be
// opened are left out. Main thread only.
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"

namespace engine {
class Label;
class Scene;
}  // namespace engine

class ContentProblemsScene : public engine::LayerColor {
public:
    static constexpr const char* kFont = "fonts/MTLmr3m.ttf";
    static constexpr float kMargin = 30;
    static constexpr float kHeadingSize = 30;
    static constexpr float kLineSize = 22;
    static constexpr float kGap = 12;

    static engine::Scene* createScene(const std::string& file, const std::vector<std::string>& lines);

    // The problem lines on screen, in order, and how many did not fit.
    [[nodiscard]] const std::vector<std::string>& getShownLines() const { return shown_; }
    [[nodiscard]] size_t getHiddenCount() const { return hidden_; }

protected:
    ContentProblemsScene() = default;

private:
    using engine::LayerColor::init;
    bool init(const std::string& file, const std::vector<std::string>& lines);
    // A wrapped label with its top-left corner at (kMargin, top); null when
    // the font cannot be opened.
    engine::Label* addText(const std::string& text, float size, const engine::Color4B& color, float top);

    std::vector<std::string> shown_;
    size_t hidden_ = 0;
};
