#include "toolkit/EffectTemplete.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using engine::Node;
using engine::Vec2;

namespace {

// The first sprite of the holder at a moment: its scale, opacity and
// visibility, or where it has gone.
std::string describe(Node* holder, Node* parent) {
    if (holder->getParent() != parent) return "holder gone";
    auto sprites = holder->getChildren();
    if (sprites.empty()) return "sprite gone";
    const Node* sprite = sprites.front();
    char text[96];
    std::snprintf(text, sizeof text, "s%.2f o%d%s", sprite->getScale(), int(sprite->getOpacity()),
                  sprite->isVisible() ? "" : " hidden");
    return text;
}

// Steps to each sample time (in frames of 1/60 s) and joins what it saw.
std::string timeline(testing_support::Harness& harness, Node* made, std::initializer_list<int> frames) {
    // Kept alive here so it can still be looked at after it removed itself.
    engine::RefPtr<Node> holder(made);
    Node* parent = harness.runningScene();
    parent->addChild(holder.get());
    std::string trace;
    int at = 0;
    for (int frame : frames) {
        harness.stepFrames(frame - at);
        at = frame;
        char stamp[16];
        std::snprintf(stamp, sizeof stamp, "%.2f ", frame / 60.0);
        trace += stamp + describe(holder.get(), parent) + " | ";
    }
    return trace;
}

class Effects : public ::testing::Test {
protected:
    Effects() { harness.runEmptyScene(); }
    testing_support::Harness harness;
};

TEST_F(Effects, EachTimelineEndsOnItsOwn) {
    struct Case {
        const char* name;
        std::function<Node*()> make;
        std::initializer_list<int> frames;
        const char* trace;
    };
    const Case cases[] = {
        // Sampled at the start, part way, one frame before the end and at the end.
        {"fire_boom", [] { return EffectTemplete::fire_boom(); }, {0, 18, 35, 36},
         "0.00 s0.00 o255 | 0.30 s0.40 o127 | 0.58 s0.40 o7 | 0.60 holder gone | "},
        {"fire_boom_small(0)", [] { return EffectTemplete::fire_boom_small(0); }, {0, 12, 23, 24},
         "0.00 s0.00 o255 | 0.20 s0.20 o127 | 0.38 s0.20 o10 | 0.40 holder gone | "},
        {"fire_boom_small(0.5)", [] { return EffectTemplete::fire_boom_small(0.5f); }, {0, 29, 42, 53, 54},
         "0.00 s0.00 o255 | 0.48 s0.00 o255 | 0.70 s0.20 o127 | 0.88 s0.20 o10 | 0.90 holder gone | "},
        {"fire_shine", [] { return EffectTemplete::fire_shine(); }, {0, 30, 44, 45},
         "0.00 s0.00 o255 | 0.50 s4.00 o85 | 0.73 s4.00 o5 | 0.75 holder gone | "},
        {"hit1", [] { return EffectTemplete::hit1(); }, {0, 8, 9},
         "0.00 s0.20 o255 | 0.13 s1.00 o255 | 0.15 holder gone | "},
        {"questionMark", [] { return EffectTemplete::questionMark(); }, {0, 29, 30},
         "0.00 s1.00 o255 | 0.48 s1.00 o255 | 0.50 holder gone | "},
        {"hit_star", [] { return EffectTemplete::hit_star(); }, {0, 29, 30},
         "0.00 s1.00 o255 | 0.48 s1.00 o8 | 0.50 holder gone | "},
        {"fever_shine", [] { return EffectTemplete::fever_shine(); }, {0, 15, 29, 30, 120},
         "0.00 s0.00 o0 | 0.25 s2.30 o180 | 0.48 s0.02 o1 | 0.50 sprite gone | 2.00 sprite gone | "},
        {"power_vaccum", [] { return EffectTemplete::power_vaccum(Vec2(0, 0), Vec2(100, 50), 0.5f, 0.3f); },
         {0, 17, 19, 47, 48},
         "0.00 s2.00 o255 hidden | 0.28 s2.00 o255 hidden | 0.32 s2.00 o255 | 0.78 s0.13 o255 | 0.80 sprite gone | "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeline(harness, c.make(), c.frames), c.trace) << c.name;
    }
}

TEST_F(Effects, PowerVaccumArrivesExactlyAtTheTarget) {
    Node* holder = EffectTemplete::power_vaccum(Vec2(10, 20), Vec2(110, 70), 0.5f, 0.3f);
    harness.runningScene()->addChild(holder);
    engine::RefPtr<Node> light(holder->getChildren().front());
    harness.stepFrames(47);  // 0.3 s waiting and all but one frame of the flight
    EXPECT_GT(light->getScale(), 0);
    EXPECT_NE(light->getPosition(), Vec2(110, 70));
    harness.stepFrames(1);
    EXPECT_EQ(light->getPosition(), Vec2(110, 70));
    EXPECT_EQ(light->getScale(), 0);
}

TEST_F(Effects, HitStarsFlyAwayFromTheSideTheyStartOn) {
    for (int round = 0; round < 20; ++round) {
        engine::RefPtr<Node> holder = EffectTemplete::hit_star();
        harness.runningScene()->addChild(holder.get());
        ASSERT_EQ(holder->getChildrenCount(), 2u);
        std::vector<Vec2> starts;
        for (Node* star : holder->getChildren()) starts.push_back(star->getPosition());
        EXPECT_GE(starts[0].y, 50);
        EXPECT_LE(starts[0].y, 100);
        EXPECT_LE(starts[1].y, 50);
        harness.stepFrames(29);
        for (size_t i = 0; i < starts.size(); ++i) {
            const Node* star = holder->getChildren()[i];
            // One frame before the end each has moved over 4 times its start x
            // outward (4.5 at the end) and spun over 9 degrees per point of it (10).
            const float x = starts[i].x;
            const float moved = star->getPositionX() - x;
            EXPECT_TRUE(x == 0 ? moved == 0 : moved / x > 4.0f && moved / x < 4.5f) << x << " moved " << moved;
            const float spin = star->getRotation();
            EXPECT_TRUE(x == 0 ? spin == 0 : spin / x > 9.0f && spin / x <= 10.0f) << x << " spun " << spin;
        }
        harness.stepFrames(2);
    }
}

TEST_F(Effects, FeverShineTintsEachChannelWithin190To255) {
    for (int round = 0; round < 50; ++round) {
        Node* holder = EffectTemplete::fever_shine();
        const engine::Color3B tint = holder->getChildren().front()->getColor();
        for (int channel : {tint.r, tint.g, tint.b}) {
            EXPECT_GE(channel, 190);
            EXPECT_LE(channel, 255);
        }
    }
}

TEST(EffectsWithoutPictures, StillEndOnTime) {
    testing_support::TempDir empty;
    testing_support::Harness harness(empty.path());
    engine::Scene* scene = harness.runEmptyScene();
    engine::RefPtr<Node> holder(EffectTemplete::fire_boom());
    scene->addChild(holder.get());
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    harness.stepFrames(37);
    EXPECT_EQ(holder->getParent(), nullptr);
}

}  // namespace
