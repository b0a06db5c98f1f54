#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"
#include "toolkit/EffectTemplete.h"

using engine::Node;
using engine::Vec2;

namespace {

// The first sprite of the holder at a moment: its scale, opacity and
// visibility, or where it has gone.
std::string describe(Node* holder, Node* parent) {
    // The parent is checked first, so a holder that has left the scene is reported as gone whether
    // or not it still has sprites.
    if (holder->getParent() != parent) return "holder gone";
    auto sprites = holder->getChildren();
    // front() on an empty list is undefined, so this test has to come before it.
    if (sprites.empty()) return "sprite gone";
    const Node* sprite = sprites.front();
    char text[96];
    // Scale is rounded to two decimals, while opacity is an integer. A scale of 0.004 would
    // therefore read as s0.00.
    std::snprintf(text, sizeof text, "s%.2f o%d%s", sprite->getScale(), int(sprite->getOpacity()),
                  sprite->isVisible() ? "" : " hidden");
    return text;
}

// Steps to each sample time (in frames of 1/60 s) and joins what it saw.
std::string timeline(testing_support::Harness& harness, Node* made, std::initializer_list<int> frames) {
    // Kept alive here so it can still be looked at after it removed itself.
    engine::RefPtr<Node> holder(made);
    // The holder has to hang in the running scene, or stepping frames would not advance its
    // actions.
    Node* parent = harness.runningScene();
    parent->addChild(holder.get());
    std::string trace;
    int at = 0;
    for (int frame : frames) {
        // The sample times count from the start, so only the difference is stepped: {0, 18, 35,
        // 36} steps 0, 18, 17 and 1 frames. The list must be in rising order.
        harness.stepFrames(frame - at);
        at = frame;
        char stamp[16];
        // Frame 35 is stamped as 35 / 60 = 0.58.
        std::snprintf(stamp, sizeof stamp, "%.2f ", frame / 60.0);
        trace += stamp + describe(holder.get(), parent) + " | ";
    }
    return trace;
}

// Gives each test its own harness with an empty scene already running, ready to take an effect.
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
        {"fire_boom",
         [] { return EffectTemplete::fire_boom(); },
         {0, 18, 35, 36},
         "0.00 s0.00 o255 | 0.30 s0.40 o127 | 0.58 s0.40 o7 | 0.60 holder gone | "},
        {"fire_boom_small(0)",
         [] { return EffectTemplete::fire_boom_small(0); },
         {0, 12, 23, 24},
         "0.00 s0.00 o255 | 0.20 s0.20 o127 | 0.38 s0.20 o10 | 0.40 holder gone | "},
        // A negative delay removed the holder before the puff showed: it plays as 0.
        {"fire_boom_small(-0.3)",
         [] { return EffectTemplete::fire_boom_small(-0.3f); },
         {0, 12, 23, 24},
         "0.00 s0.00 o255 | 0.20 s0.20 o127 | 0.38 s0.20 o10 | 0.40 holder gone | "},
        {"fire_boom_small(0.5)",
         [] { return EffectTemplete::fire_boom_small(0.5f); },
         {0, 29, 42, 53, 54},
         "0.00 s0.00 o255 | 0.48 s0.00 o255 | 0.70 s0.20 o127 | 0.88 s0.20 o10 | 0.90 holder gone | "},
        {"fire_shine",
         [] { return EffectTemplete::fire_shine(); },
         {0, 30, 44, 45},
         "0.00 s0.00 o255 | 0.50 s4.00 o85 | 0.73 s4.00 o5 | 0.75 holder gone | "},
        {"hit1",
         [] { return EffectTemplete::hit1(); },
         {0, 8, 9},
         "0.00 s0.20 o255 | 0.13 s1.00 o255 | 0.15 holder gone | "},
        {"questionMark",
         [] { return EffectTemplete::questionMark(); },
         {0, 29, 30},
         "0.00 s1.00 o255 | 0.48 s1.00 o255 | 0.50 holder gone | "},
        {"hit_star",
         [] { return EffectTemplete::hit_star(); },
         {0, 29, 30},
         "0.00 s1.00 o255 | 0.48 s1.00 o8 | 0.50 holder gone | "},
        {"fever_shine",
         [] { return EffectTemplete::fever_shine(); },
         {0, 15, 29, 30, 120},
         "0.00 s0.00 o0 | 0.25 s2.30 o180 | 0.48 s0.02 o1 | 0.50 holder gone | 2.00 holder gone | "},
        {"power_vaccum",
         [] { return EffectTemplete::power_vaccum(Vec2(0, 0), Vec2(100, 50), 0.5f, 0.3f); },
         {0, 17, 19, 47, 48},
         "0.00 s2.00 o255 hidden | 0.28 s2.00 o255 hidden | 0.32 s2.00 o255 | 0.78 s0.13 o255 | 0.80 sprite "
         "gone | "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(timeline(harness, c.make(), c.frames), c.trace) << c.name;
    }
}

// The delay of 0.3 s is 18 frames and the flight of 0.5 s is 30, so the light lands on frame 48.
TEST_F(Effects, PowerVaccumArrivesExactlyAtTheTarget) {
    Node* holder = EffectTemplete::power_vaccum(Vec2(10, 20), Vec2(110, 70), 0.5f, 0.3f);
    harness.runningScene()->addChild(holder);
    // The light leaves its holder on arrival. This reference keeps it alive so that its final
    // position and scale can still be read.
    engine::RefPtr<Node> light(holder->getChildren().front());
    harness.stepFrames(47);  // 0.3 s waiting and all but one frame of the flight
    EXPECT_GT(light->getScale(), 0);
    EXPECT_NE(light->getPosition(), Vec2(110, 70));
    harness.stepFrames(1);
    // Compared exactly, so a flight that stops slightly short of the target fails.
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
            EXPECT_TRUE(x == 0 ? moved == 0 : moved / x > 4.0f && moved / x < 4.5f)
                << x << " moved " << moved;
            const float spin = star->getRotation();
            EXPECT_TRUE(x == 0 ? spin == 0 : spin / x > 9.0f && spin / x <= 10.0f) << x << " spun " << spin;
        }
        harness.stepFrames(2);
    }
}

TEST_F(Effects, FeverShineTintsEachChannelWithin190To255) {
    // Enough draws from the seeded source to reach both ends of the range: a
    // range narrowed or widened by one, or wrapped past 255, shows as a wrong
    // lowest or highest channel.
    int lowest = 256;
    // Both start outside the range of a colour channel, so the first one read replaces them.
    int highest = -1;
    for (int round = 0; round < 200; ++round) {
        // The holder is not added to the scene, because the tint is already set when fever_shine
        // returns. 200 rounds of three channels give 600 draws over the 66 values from 190 to 255.
        Node* holder = EffectTemplete::fever_shine();
        const engine::Color3B tint = holder->getChildren().front()->getColor();
        // Widened to int so that min and max get two arguments of the same type.
        for (int channel : {tint.r, tint.g, tint.b}) {
            lowest = std::min(lowest, channel);
            highest = std::max(highest, channel);
        }
    }
    EXPECT_EQ(lowest, 190);
    EXPECT_EQ(highest, 255);
}

TEST_F(Effects, ShineLoadBeamFadesForASecondThenTheHolderGoes) {
    engine::RefPtr<Node> holder(EffectTemplete::shine_load(Vec2(0, 0), Vec2(300, 400), 10, 200, 20,
                                                           engine::Color4F(0.9f, 0.9f, 0.9f, 0.4f)));
    harness.runningScene()->addChild(holder.get());
    ASSERT_EQ(holder->getChildrenCount(), 21u);
    auto* beam = dynamic_cast<engine::DrawNode*>(holder->getChildren().front());
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->isEmpty());
    harness.stepFrames(30);
    EXPECT_NEAR(beam->getOpacity(), 127, 1);
    harness.stepFrames(29);
    EXPECT_EQ(holder->getParent(), harness.runningScene());
    harness.stepFrames(1);
    EXPECT_EQ(holder->getParent(), nullptr);
}

TEST_F(Effects, ShineLoadSparklesScatterInsideTheWideningBeam) {
    const Vec2 start(100, 100);
    const Vec2 end(400, 500);  // 500 long
    engine::RefPtr<Node> holder(
        EffectTemplete::shine_load(start, end, 10, 200, 50, engine::Color4F(1, 1, 1, 1)));
    harness.runningScene()->addChild(holder.get());
    const Vec2 along = (end - start) / 500;
    const Vec2 across(along.y, -along.x);
    const auto& children = holder->getChildren();
    ASSERT_EQ(children.size(), 51u);
    float widest = 0;
    for (size_t i = 1; i < children.size(); ++i) {
        const Node* sparkle = children[i];
        EXPECT_FLOAT_EQ(sparkle->getScale(), 0.5f);
        const Vec2 offset = sparkle->getPosition() - start;
        const float t = offset.x * along.x + offset.y * along.y;
        const float s = offset.x * across.x + offset.y * across.y;
        EXPECT_GE(t, -0.01f);
        EXPECT_LE(t, 500.01f);
        // The scatter is bounded by how far the beam has widened at t.
        EXPECT_LE(std::fabs(s), (200 - 10) * t / 500 / 2 + 0.01f) << "t " << t;
        widest = std::max(widest, std::fabs(s));
    }
    EXPECT_GT(widest, 20) << "the sparkles do spread sideways";
    // Each sparkle ends like fire_shine, before the beam has gone.
    harness.stepFrames(45);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
}

TEST_F(Effects, ShineLoadWithoutDirectionDrawsNoBeamAndStillEnds) {
    engine::RefPtr<Node> holder(
        EffectTemplete::shine_load(Vec2(50, 50), Vec2(50, 50), 10, 200, 3, engine::Color4F()));
    harness.runningScene()->addChild(holder.get());
    ASSERT_EQ(holder->getChildrenCount(), 4u);
    EXPECT_TRUE(dynamic_cast<engine::DrawNode*>(holder->getChildren().front())->isEmpty());
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(holder->getChildren()[i]->getPosition(), Vec2(50, 50));
    harness.stepFrames(60);
    EXPECT_EQ(holder->getParent(), nullptr);
}

TEST(ShineLoadPicture, TheBeamIsATrapezoidFromStartWidthToEndWidth) {
    testing_support::Harness harness;
    testing_support::RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    // From (0, 0) to (100, 0), 10 wide at the start and 200 at the end, drawn
    // with its start at (200, 600) on the screen.
    Node* holder =
        EffectTemplete::shine_load(Vec2(0, 0), Vec2(100, 0), 10, 200, 0, engine::Color4F(1, 0, 0, 1));
    holder->setPosition(200, 600);
    scene->addChild(holder);
    render.draw();
    render.readBack();
    const auto red = [&](float x, float y) { return render.pixelAt(Vec2(200 + x, 600 + y)).r > 128; };
    struct Case {
        float x;
        float halfHeight;  // half the beam's height at x: 5 + 95 x / 100
    };
    const Case cases[] = {{2, 6.9f}, {50, 52.5f}, {98, 98.1f}};
    for (const Case& c : cases) {
        EXPECT_TRUE(red(c.x, c.halfHeight - 3)) << "inside at x " << c.x;
        EXPECT_TRUE(red(c.x, -(c.halfHeight - 3))) << "inside at x " << c.x;
        EXPECT_FALSE(red(c.x, c.halfHeight + 3)) << "outside at x " << c.x;
        EXPECT_FALSE(red(c.x, -(c.halfHeight + 3))) << "outside at x " << c.x;
    }
    EXPECT_FALSE(red(-3, 0)) << "nothing before the start";
    EXPECT_FALSE(red(103, 0)) << "nothing past the end";
}

// Unlike the effects that clear themselves away, this holder remains after its last particle, so
// removing it is left to the caller.
TEST_F(Effects, EvolutionBurstsForItsDurationAndTheHolderStays) {
    engine::RefPtr<Node> holder(EffectTemplete::evolution(1.5f));
    harness.runningScene()->addChild(holder.get());
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(holder->getChildren().front());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getTotalParticles(), 700);
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 180);
    EXPECT_FLOAT_EQ(burst->getDuration(), 1.5f);
    EXPECT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getPosition(), Vec2(0, 0));

    harness.stepSeconds(0.5);
    // About 90 emitted by now, none older than 0.7 s.
    EXPECT_GT(burst->getParticleCount(), 60);
    // 0.5 s at 180 a second makes 90. The bounds leave room for how the frames fall.
    EXPECT_LT(burst->getParticleCount(), 100);
    EXPECT_TRUE(burst->isActive());
    // This brings the time to 1.55 s, just past the 1.5 s of emission.
    harness.stepSeconds(1.05);
    EXPECT_FALSE(burst->isActive()) << "stops emitting after 1.5 s";
    // Longer than the 0.7 s a particle lives, so even the last one emitted has died.
    harness.stepSeconds(1);
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_EQ(holder->getParent(), harness.runningScene()) << "the holder stays";
}

// With no pictures to load the holder has no sprites, yet it must still remove itself. The folder
// is declared before the harness so that it outlives it.
TEST(EffectsWithoutPictures, StillEndOnTime) {
    testing_support::TempDir empty;
    testing_support::Harness harness(empty.path());
    engine::Scene* scene = harness.runEmptyScene();
    engine::RefPtr<Node> holder(EffectTemplete::fire_boom());
    scene->addChild(holder.get());
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // One frame more than the 36 that fire_boom takes with its picture.
    harness.stepFrames(37);
    EXPECT_EQ(holder->getParent(), nullptr);
}

}  // namespace

namespace {

TEST(FeverShinePicture, AtItsPeakTheUprightCopyLooksLikeTheStarTurned) {
    // The sparkle shows a copy of the star turned once; drawn, it must match
    // the star sprite itself turned 45 degrees at the same scale and tint.
    testing_support::Harness harness;
    testing_support::RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    engine::RefPtr<Node> holder(EffectTemplete::fever_shine());
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    holder->setPosition(375, 667);
    scene->addChild(holder.get());
    harness.stepFrames(15);  // the peak: scale 2.3, opacity 180
    Node* shine = holder->getChildren().front();
    EXPECT_EQ(shine->getRotation(), 0);
    render.draw();
    render.readBack();
    const engine::Image upright = render.image();

    engine::Sprite* star =
        engine::Sprite::create(std::string(EffectTemplete::kEffectFolder) + "particle_x.png");
    ASSERT_NE(star, nullptr);
    star->setRotation(45);
    star->setScale(shine->getScale());
    star->setColor(shine->getColor());
    star->setOpacity(shine->getOpacity());
    star->setPosition(375, 667);
    holder->removeFromParent();
    scene->addChild(star);
    render.draw();
    render.readBack();
    const engine::Image turned = render.image();

    ASSERT_EQ(upright.pixels.size(), turned.pixels.size());
    long differenceSum = 0;
    int lit = 0;
    for (std::size_t i = 0; i < turned.pixels.size(); ++i) {
        const int difference = std::abs(int(upright.pixels[i]) - int(turned.pixels[i]));
        differenceSum += difference;
        if (i % 4 == 3 && turned.pixels[i] > 0) ++lit;
    }
    EXPECT_GT(lit, 100) << "the star drew almost nothing";
    // Sampled twice instead of once, the tips of the arms may differ a little
    // (up to a quarter of full scale); a star misplaced, mis-sized or turned
    // otherwise differs over whole arms and lifts the mean far above this.
    EXPECT_LT(double(differenceSum) / double(turned.pixels.size()), 0.25);
}

}  // namespace
