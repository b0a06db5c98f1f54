// The layout check on small trees, one per fault it knows and a few that
// look like faults but are not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/RenderHarness.h"

namespace {

using engine::LayoutProblem;
using Kind = LayoutProblem::Kind;

// Builds small scene trees, runs the layout check on them and compares its findings, written out
// as text, with the expected lines. The helpers make named labels, panels and walkers, and those
// names matter because the reported paths are built from them. found() runs the check, telling it
// through two callbacks which nodes are dialogs and which are walkers. Each tree gets a fresh
// harness, and the font paths must be added before the first label is made. A second test looks at
// the paths alone.
constexpr const char* kFont = "ipaexg.ttf";

engine::Label* label(engine::Node* parent, const std::string& text, engine::Vec2 at,
                     const std::string& name) {
    engine::Label* made = engine::Label::createWithTTF(text, kFont, 30);
    made->setPosition(at);
    made->setName(name);
    parent->addChild(made);
    return made;
}

engine::Sprite* panel(engine::Node* parent, engine::Vec2 at, int w, int h) {
    // The size is part of the file name, so panels of different sizes do not overwrite each
    // other's picture: 400 by 100 becomes panel400x100.png.
    const std::string picture = testing_support::RenderHarness::writeSolidPicture(
        "panel" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h, testing_support::colors::kBlue);
    engine::Sprite* made = engine::Sprite::create(picture);
    made->setPosition(at);
    made->setName("panel");
    parent->addChild(made);
    return made;
}

// A colour layer standing for a game's modal dialog (named "dialog").
bool isDialog(const engine::Node* node) {
    return node->getName() == "dialog";
}
// A node standing for a character walking the stage (named "walker").
bool isWalker(const engine::Node* node) {
    return node->getName() == "walker";
}

engine::Node* walker(engine::Node* parent, engine::Vec2 at) {
    engine::Node* made = engine::Node::create();
    made->setName("walker");
    made->setPosition(at);
    parent->addChild(made);
    return made;
}

// Writes one line for each problem, as kind, path and other path, in the order the check returns
// them. A change of that order therefore fails the test too. Faults that concern a single node,
// such as a squeezed nine-slice, show nothing after the slash.
std::string found(engine::Scene* scene) {
    engine::LayoutCheckOptions options;
    options.isModal = isDialog;
    options.isMover = isWalker;
    std::string text;
    for (const LayoutProblem& problem : engine::checkLayout(scene, options)) {
        text += std::string(engine::describe(problem.kind)) + ": " + problem.path + " / " +
                problem.otherPath + "\n";
    }
    return text;
}

TEST(LayoutCheck, FindsEachFaultItKnowsAndNothingInTreesThatMerelyLookLikeThem) {
    struct Case {
        const char* name;
        // A function rather than a finished tree, because the table is filled before any harness
        // or scene exists. Nodes are made when the loop calls it.
        std::function<void(engine::Scene*)> build;
        const char* expected;  // every problem, in order
    };
    const Case cases[] = {
        {"two labels apart",
         [](engine::Scene* s) {
             label(s, "left", {200, 600}, "a");
             label(s, "right", {500, 600}, "b");
         },
         ""},
        {"two labels over each other",
         [](engine::Scene* s) {
             label(s, "first words", {375, 600}, "a");
             label(s, "second words", {385, 610}, "b");
         },
         "overlapping labels: Scene/b / Scene/a\n"},
        {"the words of two walkers passing each other",
         [](engine::Scene* s) {
             // The labels end up at (375, 600) and (385, 610), the same places as in the case
             // before. What differs is that each belongs to another walker.
             label(walker(s, {375, 600}), "first words", {0, 0}, "a");
             label(walker(s, {385, 610}), "second words", {0, 0}, "b");
         },
         ""},
        {"two labels of one walker over each other",
         [](engine::Scene* s) {
             engine::Node* one = walker(s, {375, 600});
             label(one, "first words", {0, 0}, "a");
             label(one, "second words", {10, 10}, "b");
         },
         "overlapping labels: Scene/walker/b / Scene/walker/a\n"},
        {"a walker's words over a label of the screen",
         [](engine::Scene* s) {
             // One walker is not enough to excuse an overlap: the other label stays still on the
             // screen.
             label(s, "first words", {375, 600}, "a");
             label(walker(s, {385, 610}), "second words", {0, 0}, "b");
         },
         "overlapping labels: Scene/walker/b / Scene/a\n"},
        {"a label inside its panel",
         [](engine::Scene* s) {
             label(panel(s, {375, 600}, 400, 100), "inside", {200, 50}, "text");
         },
         ""},
        {"a label running out of its panel",
         [](engine::Scene* s) {
             // At x 350 there are 50 of the panel's 400 points left to the right, too few for this
             // line at size 30.
             label(panel(s, {375, 600}, 400, 100), "a long line of words here", {350, 50}, "text");
         },
         "label outside its panel: Scene/panel/text / Scene/panel\n"},
        {"a caption wider than its button",
         [](engine::Scene* s) {
             const std::string picture = testing_support::RenderHarness::writeSolidPicture(
                 "button.png", 120, 60, testing_support::colors::kRed);
             engine::Button* button = engine::Button::create(picture);
             button->setName("button");
             button->setPosition({375, 600});
             s->addChild(button);
             label(button, "far too long a caption", {60, 30}, "caption");
         },
         "caption outside its button: Scene/button/caption / Scene/button\n"},
        {"a label off the design area",
         [](engine::Scene* s) {
             label(s, "off the edge", {740, 600}, "text");
         },
         "label outside the design area: Scene/text / \n"},
        {"a label scrolled out of a clipping list",
         [](engine::Scene* s) {
             engine::ScrollView* list = engine::ScrollView::create();
             list->setContentSize({400, 200});
             list->setClippingEnabled(true);
             list->setName("list");
             s->addChild(list);
             // At y -300 the label is far below the 200 high list, and with clipping on nothing of
             // it is drawn.
             label(list, "scrolled away", {200, -300}, "gone");
         },
         ""},
        {"a label a later opaque picture hides",
         [](engine::Scene* s) {
             label(s, "under", {375, 600}, "a");
             label(s, "under too", {385, 605}, "b");
             // Has to be added last, so that it is drawn over both labels. They do overlap each
             // other, but nobody can see it.
             panel(s, {375, 600}, 700, 300);
         },
         ""},
        {"a nine-slice squeezed below its corners",
         [](engine::Scene* s) {
             const std::string picture = testing_support::RenderHarness::writeSolidPicture(
                 "bubble.png", 90, 90, testing_support::colors::kWhite);
             // The centre of 10 leaves borders of 40 on each side of the 90 point picture. The
             // borders need 40 + 40 = 80, so a height of 60 squeezes them while a width of 200
             // does not.
             engine::Scale9Sprite* bubble =
                 engine::Scale9Sprite::create(picture, engine::Rect(40, 40, 10, 10));
             bubble->setName("bubble");
             bubble->setPreferredSize({200, 60});
             bubble->setPosition({375, 600});
             s->addChild(bubble);
         },
         "stretched below its edges: Scene/bubble / \n"},
        {"a picture drawn over a dialog",
         [](engine::Scene* s) {
             engine::LayerColor* dialog = engine::LayerColor::create({0, 0, 0, 128});
             dialog->setName("dialog");
             s->addChild(dialog, 10);
             label(dialog, "question?", {375, 667}, "question");
             // Order 20 against the dialog's 10 puts the panel in front. The question is a child
             // of the dialog and so is not reported.
             panel(s, {100, 100}, 50, 50)->setLocalZOrder(20);
         },
         "drawn above a modal dialog: Scene/panel / Scene/dialog\n"},
        {"a dialog over a dialog",
         [](engine::Scene* s) {
             engine::LayerColor* first = engine::LayerColor::create({0, 0, 0, 128});
             first->setName("dialog");
             s->addChild(first, 10);
             engine::LayerColor* second = engine::LayerColor::create({0, 0, 0, 128});
             second->setName("dialog");
             s->addChild(second, 20);
             label(second, "are you sure?", {375, 667}, "question");
         },
         ""},
    };
    for (const Case& c : cases) {
        // A new harness for each case keeps the nodes of one tree out of the next. It is declared
        // before the scene is fetched and lives until the comparison is done.
        testing_support::Harness harness;
        testing_support::RenderHarness::addSystemFontPaths();
        engine::Scene* scene = harness.runEmptyScene();
        c.build(scene);
        harness.stepFrames(1);
        EXPECT_EQ(found(scene), c.expected) << c.name;
    }
}

TEST(LayoutCheck, NamesNodesByNameOrByClassAndIndex) {
    testing_support::Harness harness;
    testing_support::RenderHarness::addSystemFontPaths();
    engine::Scene* scene = harness.runEmptyScene();
    engine::Node* holder = engine::Node::create();
    scene->addChild(engine::Node::create());
    scene->addChild(holder);
    engine::Label* text = label(holder, "x", {0, 0}, "");
    // The holder is the second child, so its index is 1, counted from 0. Once it has a name, the
    // same call gives the new path, so paths are worked out anew and not stored.
    EXPECT_EQ(engine::nodePath(text), "Scene/Node[1]/Label[0]");
    holder->setName("holder");
    EXPECT_EQ(engine::nodePath(text), "Scene/holder/Label[0]");
}

}  // namespace
