/*
 * Builds a static text screen in one go: init lays out a heading, a note and then the problem
 * lines, each through addText, with top as the running upper edge that moves down by each label's
 * height and a gap. It stops at the first line that doesn't fit and counts the rest. The shown
 * lines and the hidden count are kept for the getters.
 */
#include "app/ContentProblemsScene.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

const engine::Color4B kBackground{28, 30, 38, 255};
const engine::Color4B kHeadingColor{255, 200, 90, 255};
const engine::Color4B kLineColor{235, 235, 235, 255};
const engine::Color4B kNoteColor{150, 155, 170, 255};

std::string plural(size_t count, const char* one) {
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

}  // namespace

engine::Scene* ContentProblemsScene::createScene(const std::string& file,
                                                 const std::vector<std::string>& lines) {
    return engine::Scene::createHolding(engine::autoreleasedIfInit(
        new ContentProblemsScene(), [&](ContentProblemsScene& layer) { return layer.init(file, lines); }));
}

bool ContentProblemsScene::init(const std::string& file, const std::vector<std::string>& lines) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!initWithColor(kBackground, visible.width, visible.height)) return false;
    setName("ContentProblemsScene");

    float top = visible.height - kMargin;
    if (engine::Label* heading = addText(file + ": " + plural(lines.size(), "problem") + ", not loaded",
                                         kHeadingSize, kHeadingColor, top)) {
        top -= heading->getContentSize().height + kGap;
    }
    if (engine::Label* note = addText("Fix the file and save it: the next change is checked and loaded.",
                                      kLineSize, kNoteColor, top)) {
        top -= note->getContentSize().height + 2 * kGap;
    }
    // Room is kept at the bottom for the count of what did not fit, so that
    // an author always sees that there is more than the screen shows.
    const float bottom = kMargin + 2 * kLineSize;
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Label* line = addText(lines[i], kLineSize, kLineColor, top);
        // A label that could not be made is skipped and counts neither as shown nor as hidden.
        if (!line) continue;
        // The wrapped height is known only once the label exists, so a line is added first and
        // taken off again if it doesn't fit.
        const float height = line->getContentSize().height;
        const bool last = i + 1 == lines.size();
        // The last line may run into the reserved room, as no count will follow it: its lower edge
        // may go down to 30, any other line's only to 30 + 2 * 22 = 74.
        if (top - height < (last ? kMargin : bottom)) {
            line->removeFromParent();
            // The line at i is itself hidden: with 10 lines and i = 7, 3 are left out.
            hidden_ = lines.size() - i;
            break;
        }
        shown_.push_back(lines[i]);
        top -= height + kGap;
    }
    if (hidden_ > 0) {
        addText("... and " + plural(hidden_, "more problem") + " (velmira-content-check lists them all)",
                kLineSize, kNoteColor, kMargin + kLineSize * 1.5f);
    }
    return true;
}

engine::Label* ContentProblemsScene::addText(const std::string& text, float size,
                                             const engine::Color4B& color, float top) {
    engine::Label* label = engine::Label::createWithSystemFont(text, kFont, size);
    if (!label) return nullptr;
    label->setMaxLineWidth(getContentSize().width - 2 * kMargin);
    // Paths and messages read better broken at their spaces; a word longer
    // than a line is still split.
    label->setLineBreakWithoutSpace(false);
    label->setTextColor(color);
    // Anchors the label's top-left corner, so that top is its upper edge however many lines it
    // wraps to.
    label->setAnchorPoint({0, 1});
    label->setPosition(kMargin, top);
    addChild(label);
    return label;
}
