// Vertical lists: where items land, how the inner container grows, how drags,
// glides and edges move it, and how items inside keep or lose their press.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "tests/engine/ui/WidgetFixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::ListView;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using testing_support::Harness;

// Fills lists of 600 x 400 with items, moves them with simulated touches and reads back the item
// boxes and the position of the inner container. With y pointing up, a list at its top has the
// container at 400 minus its height, and at its bottom at 0, so scrolling towards the later items
// raises y. Drags that must not glide go through dragAndHold; harness_.drag releases at speed and
// sets off a glide when inertia is on. The last test leaves touches aside and records the draw
// calls of a list.
Node* makeItem(Size size, Vec2 anchor = Vec2::ZERO) {
    Node* item = Node::create();
    item->setContentSize(size);
    item->setAnchorPoint(anchor);
    return item;
}

std::string boxes(const ListView* list) {
    std::ostringstream out;
    // Gives the lower left corner and size of each item, in list order and in the coordinates of
    // the inner container. Because it reads bounding boxes, the text does not depend on an item's
    // anchor. Whole numbers print without a decimal point.
    for (Node* item : list->getItems()) {
        Rect box = item->getBoundingBox();
        out << "(" << box.origin.x << "," << box.origin.y << " " << box.size.width << "x" << box.size.height
            << ")";
    }
    return out.str();
}

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override { scene_ = harness_.runEmptyScene(); }

    // A 600 x 400 list at (50, 100): on screen it spans x 50..650, y 100..500.
    ListView* addList(int items, float itemHeight = 100, float margin = 10) {
        ListView* list = ListView::create();
        list->setContentSize({600, 400});
        list->setPosition(50, 100);
        list->setItemsMargin(margin);
        list->setScrollBarEnabled(false);
        // With the default height and margin, n items make an inner container of 110 * n - 10: 650
        // for 6, 1090 for 10 and 3290 for 30.
        for (int i = 0; i < items; ++i) list->pushBackCustomItem(makeItem({600, itemHeight}));
        scene_->addChild(list);
        return list;
    }
    // Drags and holds still long enough that the release throws nothing.
    void dragAndHold(Vec2 from, Vec2 to) {
        harness_.touchDown(from);
        // Four equal moves, the last landing exactly on the end point: from y 200 to 300 they go
        // to 225, 250, 275 and 300.
        for (int i = 1; i <= 4; ++i) harness_.touchMove(from + (to - from) * (float(i) / 4));
        harness_.stepSeconds(0.2);
        harness_.touchUp(to);
    }

    Harness harness_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(ListViewTest, ItemsStackFromTheTopWithMarginsBetweenThem) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        float margin;
        Vec2 anchor;
        ListView::Gravity gravity;
        float innerHeight;
        const char* boxes;
    };
    // The inner height is the sum of items and margins, but at least the view's 400. First case:
    // 100 + 200 + 150 + 2 * 10 = 470, so the items start at 470 - 100 = 370, 370 - 10 - 200 = 160
    // and 160 - 10 - 150 = 0. In the second, 170 is raised to 400 and the first item sits at 400 -
    // 100 = 300. Across, centring gives (600 - 300) / 2 = 150 and the right side 600 - 300 = 300.
    const Case cases[] = {
        {"taller than the view",
         {100, 200, 150},
         10,
         {0, 0},
         ListView::Gravity::LEFT,
         470,
         "(0,370 300x100)(0,160 300x200)(0,0 300x150)"},
        {"shorter than the view stays at the top",
         {100, 50},
         20,
         {0, 0},
         ListView::Gravity::LEFT,
         400,
         "(0,300 300x100)(0,230 300x50)"},
        {"anchor in the middle changes nothing",
         {100, 50},
         20,
         {0.5f, 0.5f},
         ListView::Gravity::LEFT,
         400,
         "(0,300 300x100)(0,230 300x50)"},
        {"centred", {100}, 0, {1, 1}, ListView::Gravity::CENTER_HORIZONTAL, 400, "(150,300 300x100)"},
        {"right", {100}, 0, {0, 0}, ListView::Gravity::RIGHT, 400, "(300,300 300x100)"},
        {"empty", {}, 10, {0, 0}, ListView::Gravity::LEFT, 400, ""},
    };
    for (const Case& c : cases) {
        ListView* list = ListView::create();
        list->setContentSize({600, 400});
        list->setItemsMargin(c.margin);
        list->setGravity(c.gravity);
        for (float h : c.heights) list->pushBackCustomItem(makeItem({300, h}, c.anchor));
        EXPECT_EQ(list->getInnerContainerSize(), Size(600, c.innerHeight)) << c.name;
        EXPECT_EQ(boxes(list), c.boxes) << c.name;
        // A new list shows its top.
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 400 - c.innerHeight) << c.name;
    }
}

TEST_F(ListViewTest, RemovingAndInsertingLaysOutAgainKeepingTheScrolledDistance) {
    ListView* list = addList(6);  // 6 x 100 + 5 x 10 = 650 tall
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -250);
    dragAndHold({300, 200}, {300, 300});  // scrolled 100 down from the top
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -150);

    Node* second = list->getItem(1);
    // Leaves 5 * 100 + 4 * 10 = 540, whose top position is 400 - 540 = -140. What is kept is the
    // distance from the top, not the raw y, so the container moves from -150 to -40.
    list->removeItem(0);
    EXPECT_EQ(list->getItemCount(), 5u);
    EXPECT_EQ(list->getIndex(second), 0);
    EXPECT_EQ(list->getInnerContainerSize().height, 540);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -140 + 100);  // still 100 from the top
    EXPECT_EQ(second->getBoundingBox().origin.y, 440);

    list->insertCustomItem(makeItem({600, 100}), 0);
    EXPECT_EQ(list->getIndex(second), 1);
    EXPECT_EQ(list->getInnerContainerSize().height, 650);

    // An item taken out from outside the list is dropped at the next layout.
    list->getItem(0)->removeFromParent();
    // Needed here because the item left without the list being told; the count is checked after
    // this new layout.
    list->refreshView();
    EXPECT_EQ(list->getItemCount(), 5u);

    // With no items the container shrinks back to the view's 400, so the scrolled distance has to
    // fall to 0 as well.
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_EQ(list->getInnerContainerSize().height, 400);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    list->removeItem(3);  // out of range: nothing
    EXPECT_EQ(list->getIndex(nullptr), -1);
}

TEST_F(ListViewTest, DragMovesTheListWithTheFingerAndStopsAtTheEdges) {
    ListView* list = addList(6);
    dragAndHold({300, 200}, {300, 200 - 50});  // pulling down at the top: nothing to show
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -250);
    // 60 up takes the container from -250 to -190; the 20 across must leave x at 0.
    dragAndHold({300, 200}, {320, 260});  // sideways movement is ignored
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -190);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 0);
    // Would carry the container from -190 to 110, but it is held at 0.
    dragAndHold({300, 150}, {300, 450});  // past the bottom edge
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ListViewTest, AFlickGlidesOnSlowingDownAndStops) {
    ListView* list = addList(30);  // 3290 tall: room to glide
    float start = list->getInnerContainerPosition().y;
    harness_.drag({300, 200}, {300, 260});  // 60 points in 0.1 s: 600 points per second
    float released = list->getInnerContainerPosition().y;
    // At 60 frames per second, one frame at 600 points per second adds 10, which the tolerance of
    // 12 covers.
    EXPECT_NEAR(released - start, 60, 12);  // one frame of glide may already have run
    EXPECT_TRUE(list->isAutoScrolling());
    std::vector<float> steps;
    float previous = released;
    // The limit of 180 frames makes a glide that does not end fail the check after the loop
    // instead of hanging the test.
    for (int frame = 0; frame < 180 && list->isAutoScrolling(); ++frame) {
        harness_.stepFrames(1);
        steps.push_back(list->getInnerContainerPosition().y - previous);
        previous = list->getInnerContainerPosition().y;
    }
    EXPECT_FALSE(list->isAutoScrolling());
    // Stops here if the glide was too short, since the comparison of neighbouring steps would then
    // prove little or nothing.
    ASSERT_GT(steps.size(), 10u);
    // No step may be longer than the one before; the small allowance is for float rounding.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
    // Speed times the time constant, roughly: 600 * 0.35.
    EXPECT_NEAR(previous - released, 210, 40);
    harness_.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, previous);
}

TEST_F(ListViewTest, AGlideStopsExactlyAtTheEdgeAndANewPressStopsAGlide) {
    ListView* list = addList(10);           // 1090 tall, 690 to scroll
    // The finger itself covers 380 of the 690, which leaves 310. At this speed a free glide would
    // go much further, so the edge is what ends it.
    harness_.drag({300, 110}, {300, 490});  // 3800 points per second towards the bottom
    harness_.stepSeconds(1.5);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(list->isAutoScrolling());

    list->jumpToTop();
    harness_.drag({300, 200}, {300, 260});
    harness_.touchDown({300, 300});
    // Read after the press, so any later change would mean that the glide is still running under
    // the finger.
    float held = list->getInnerContainerPosition().y;
    harness_.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, held);
    harness_.touchUp({300, 300});
}

TEST_F(ListViewTest, WithoutInertiaTheListStopsWhereTheFingerLeftIt) {
    ListView* list = addList(30);
    list->setInertiaScrollEnabled(false);
    float start = list->getInnerContainerPosition().y;
    harness_.drag({300, 200}, {300, 260});
    harness_.stepSeconds(0.5);
    // Exact, unlike the flick test: without a glide, the half second of waiting must add nothing
    // to the 60 of the drag.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, start + 60);
}

TEST_F(ListViewTest, AButtonItemKeepsATapButLosesItsPressToADrag) {
    widget_test::writePicture(harness_, "cell.png", 600, 100);
    ListView* list = addList(0);
    std::vector<engine::Button*> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back(engine::Button::create("cell.png"));
        list->pushBackCustomItem(cells.back());
    }
    std::string trace;
    widget_test::traceEvents(cells[0], trace);
    // Cell 0 is on screen at y 400..500 (x 50..650).
    harness_.tap({300, 450});
    EXPECT_EQ(trace, "BEGAN ENDED click");

    trace.clear();
    float top = list->getInnerContainerPosition().y;
    harness_.touchDown({300, 450});
    harness_.touchMove({300, 455});  // a wobble: still the button's
    EXPECT_TRUE(cells[0]->isHighlighted());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top);
    // The finger is now 30 from where it went down. The list moves by all 30, including the 5 of
    // the wobble during which it stood still.
    harness_.touchMove({300, 480});  // now a drag: the list takes the whole movement
    EXPECT_FALSE(cells[0]->isHighlighted());
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 30);
    harness_.stepSeconds(0.2);
    harness_.touchUp({300, 480});
    // The move that turns into a drag is still reported to the button, then the cancel takes the
    // place of a click.
    EXPECT_EQ(trace, "BEGAN MOVED MOVED CANCELED");
}

TEST_F(ListViewTest, ItemsScrolledOutOfTheViewCannotBeTouched) {
    widget_test::writePicture(harness_, "cell.png", 600, 100);
    int* behind = widget_test::countTouchesBehind(scene_);
    ListView* list = addList(0);
    for (int i = 0; i < 8; ++i) list->pushBackCustomItem(engine::Button::create("cell.png"));
    std::string trace;
    auto* hidden = static_cast<engine::Button*>(list->getItem(4));  // y 60..-40 on screen: below the view
    widget_test::traceEvents(hidden, trace);
    harness_.tap({300, 80});
    EXPECT_EQ(trace, "");
    EXPECT_EQ(*behind, 1);
    dragAndHold({300, 150}, {300, 350});  // now it is at 160..260
    harness_.tap({300, 210});
    EXPECT_EQ(trace, "BEGAN ENDED click");
}

// Writes the clip and draw calls a tree makes, to check that a list clips
// its items to its own rectangle.
class ClipRecorder : public engine::Renderer {
public:
    // Each entry ends with a space, which is why the expected texts do too.
    std::string log;
    void beginFrame(engine::Size, engine::ViewPolicy) override {}
    void endFrame() override {}
    void drawQuad(const engine::TexturedQuad&, const engine::AffineTransform&, float) override {
        log += "quad ";
    }
    void drawTriangles(engine::Texture2D*, std::span<const engine::Vertex>, const engine::AffineTransform&,
                       float, engine::BlendMode) override {
        log += "triangles ";
    }
    void pushClip(const Rect& rect, const engine::AffineTransform& transform) override {
        // The rectangle arrives in the node's own coordinates; mapped through the transform, it
        // shows where on the scene the clip lies.
        Rect world = transform.applyToRect(rect);
        std::ostringstream out;
        out << "clip(" << world.origin.x << "," << world.origin.y << " " << world.size.width << "x"
            << world.size.height << ") ";
        log += out.str();
    }
    void popClip() override { log += "unclip "; }
    engine::Texture2D* createTargetTexture(int, int) override { return nullptr; }
    bool beginTarget(engine::Texture2D*, const Rect&, engine::Color4B) override { return false; }
    void endTarget(bool) override {}
    [[nodiscard]] Size getOutputPixelSize() const override { return {375, 667}; }
    [[nodiscard]] Size getOutputDesignSize() const override { return {750, 1334}; }
};

// An item that draws one quad.
class QuadItem : public Node {
public:
    static QuadItem* create() {
        auto* item = new QuadItem();
        item->setContentSize({600, 100});
        // Gives up the reference that new created, so after the pool lets go the list's hold keeps
        // the item alive.
        item->autorelease();
        return item;
    }
    void draw(engine::Renderer& renderer, const engine::DrawState& state) override {
        renderer.drawQuad(engine::TexturedQuad{}, state.transform, 0);
    }
};

TEST_F(ListViewTest, ItemsAreDrawnInsideTheListsClip) {
    ListView* list = addList(0);
    list->pushBackCustomItem(QuadItem::create());
    ClipRecorder renderer;
    // Visits the scene directly with the recorder, so the log holds this one pass and no frame
    // calls.
    scene_->visit(renderer, engine::DrawState{});
    // The order is the point: the clip, at the list's place and size, is set before the item draws
    // and taken off after it.
    EXPECT_EQ(renderer.log, "clip(50,100 600x400) quad unclip ");
    list->setClippingEnabled(false);
    renderer.log.clear();
    scene_->visit(renderer, engine::DrawState{});
    EXPECT_EQ(renderer.log, "quad ");
}

}  // namespace
