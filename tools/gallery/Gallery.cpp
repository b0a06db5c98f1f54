// velmira-gallery --out DIR [--resources DIR]   (default: the build's resources tree)
//
// Renders, headless, one PNG per drawing primitive into DIR so the drawing
// can be checked by eye. Pictures are made in memory; fonts come from the
// resources folder's fonts/ (arial.ttf, MTLmr3m.ttf) or, until the build has
// placed them there, from the system's font folders.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "backend/SdlBackend.h"
#include "backend/SdlRenderer.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SaveStore.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TiledFadeOutDown.h"
#include "tests/scenes/Playground.h"
#include "tools/gallery/WidgetPictures.h"

using namespace engine;

namespace {

// The step handed to the director for every frame, in place of measured time, so a picture does
// not depend on how fast the machine draws.
constexpr float kDt = 1.0f / 60.0f;

// A 96 x 64 picture: a face-like arrow so mirroring and rotation are visible.
Image arrowPicture() {
    // Starts fully transparent, so only the arrow itself shows. The body fills rows 21 to 43 of
    // columns 0 to 59. The head narrows by one row on each side per column: full height at column
    // 60, where the limit is 36, and the single row 32 at column 95. Rows above 32 are red and the
    // rest blue, which tells a vertical flip from a plain picture.
    Image image(96, 64, {0, 0, 0, 0});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            bool body = y > 20 && y < 44 && x < 60;
            bool head = x >= 60 && std::abs(y - 32) < (96 - x);
            if (body || head) image.set(x, y, y < 32 ? Color4B{230, 60, 60, 255} : Color4B{60, 90, 230, 255});
        }
    }
    return image;
}

// A 60 x 60 panel: dark rounded-looking frame, light centre.
Image panelPicture() {
    Image image(60, 60, {250, 240, 200, 255});
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            // Distance to the nearest border, from 0 at the rim to 29 in the middle. The order of
            // the tests matters: the brown band is painted for 0 to 5, then its outer two pixels
            // are painted over in the darker colour.
            int edge = std::min(std::min(x, y), std::min(59 - x, 59 - y));
            if (edge < 6) image.set(x, y, {120, 60, 20, 255});
            if (edge < 2) image.set(x, y, {40, 20, 0, 255});
            // Marks an 8 x 8 square in each corner, pixels 6 to 13 counted from both sides. They
            // end just inside the 14 pixel border that the nine-slice picture cuts off, so a wrong
            // cut shows as a stretched mark.
            if (std::min(x, 59 - x) < 14 && std::min(y, 59 - y) < 14 && edge >= 6) {
                image.set(x, y, {200, 120, 40, 255});  // corner marks must not stretch
            }
        }
    }
    return image;
}

// A soft white spot for the particles. The colour stays white and only the alpha falls with the
// distance d from the centre at 15.5, by the square of 1 - d: the four middle pixels get 232, a
// pixel half-way out about 63, and the corners, where d is about 1.37, stay transparent.
Image dotPicture() {
    Image image(32, 32, {0, 0, 0, 0});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.0f;
            if (d < 1) image.set(x, y, {255, 255, 255, uint8_t(255 * (1 - d) * (1 - d))});
        }
    }
    return image;
}

// Owns the renderer while the director works with a plain pointer to it, so this object has to
// live as long as anything is drawn.
class Gallery {
public:
    Gallery(std::string out, std::unique_ptr<SdlRenderer> renderer)
        : out_(std::move(out)), renderer_(std::move(renderer)) {}

    // Builds a scene, lets it run `seconds`, saves it as name.png.
    bool shoot(const std::string& name, const std::function<void(Scene*)>& build, double seconds = 0) {
        // The build function is called once, before the scene is handed to the director, and is
        // not kept. That is why the callers' lambdas may capture locals by reference.
        Director* director = Director::getInstance();
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({48, 48, 56, 255}), -100);
        build(scene);
        // The first picture has no running scene to replace, so it has to start the director; each
        // later one takes the place of the picture before it.
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        // One frame runs even when seconds is 0, so each scene has been through the main loop
        // before it is saved.
        director->mainLoop(kDt);
        // Rounded, not cut: 0.5 divided by the float step comes to just under 30, and cutting it
        // would lose a frame. So 0.5 s runs 30 frames here, 31 with the one above.
        for (int frames = int(std::lround(seconds / kDt)); frames > 0; --frames) director->mainLoop(kDt);
        // Draws once more right before the pixels are read back, so the picture shows the state
        // after the last step.
        director->drawScene();
        Image image = renderer_->readPixels();
        std::string path = out_ + "/" + name + ".png";
        bool ok = image_codec::savePng(image, path);
        std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
        // A failed save is printed and returned, not thrown, so the remaining pictures still get
        // their turn.
        return ok;
    }

private:
    std::string out_;
    std::unique_ptr<SdlRenderer> renderer_;
};

// Sits 20 pixels in from the left and from the top of the 1334 high frame, hung by its top left
// corner so that text of any height grows downwards. Returns null when no label could be made; the
// callers ignore the result, so the picture is then taken without its caption.
Label* caption(Scene* scene, const std::string& text) {
    Label* label = Label::createWithSystemFont(text, "fonts/arial.ttf", 30);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 1});
    label->setPosition(20, 1314);
    scene->addChild(label, 100);
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    // By default the content tree the build assembled beside it.
    std::string resources = VELMIRA_RESOURCE_DIR;
    // Stops one short of the end because each flag needs a value after it. A lone "--out" is
    // therefore not read, out stays empty and the usage line follows. The inner ++i steps over the
    // value, so a value is not taken for a flag.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0)
            out = argv[++i];
        else if (std::strcmp(argv[i], "--resources") == 0)
            resources = argv[++i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: velmira-gallery --out DIR [--resources DIR]\n");
        return 2;
    }
    installSdlBackend();
    FileUtils& files = FileUtils::getInstance();
    files.createDirectory(out);
    files.setResourceRoot(resources);
    // The resources folder is searched first, so a font placed there wins over the system's. The
    // fallback names below carry no "fonts/" because they are looked up directly in the system
    // folders.
    files.setSearchPaths({resources, "/usr/share/fonts/truetype/motoya-l-maruberi/",
                          "/usr/share/fonts/opentype/ipaexfont-gothic/"});
    Label::setDefaultSystemFont(files.fullPathForFilename("fonts/arial.ttf").empty() ? "ipaexg.ttf"
                                                                                     : "fonts/arial.ttf");
    const std::string rounded =
        files.fullPathForFilename("fonts/MTLmr3m.ttf").empty() ? "MTLmr3m.ttf" : "fonts/MTLmr3m.ttf";
    // Seeded before any scene is built, so whatever draws from Random starts from the same
    // sequence in every run.
    Random::seed(2024);

    Director* director = Director::getInstance();
    director->setFrameSize({750, 1334});
    auto renderer = SdlRenderer::createOffscreen(750, 1334);
    if (!renderer) {
        std::fprintf(stderr, "no off-screen renderer\n");
        return 1;
    }
    // Set while the local pointer still owns the renderer; the move into gallery further down
    // hands over ownership but leaves the object where it is, so the director's pointer stays
    // good.
    director->setRenderer(renderer.get());
    // Pictures made in memory have no file path, so each gets a key of its own in the cache. The
    // scenes below share these three textures.
    Texture2D* arrow = TextureCache::getInstance().addImage(arrowPicture(), "gallery/arrow");
    Texture2D* panel = TextureCache::getInstance().addImage(panelPicture(), "gallery/panel");
    Texture2D* dot = TextureCache::getInstance().addImage(dotPicture(), "gallery/dot");
    Gallery gallery(out, std::move(renderer));
    // Collects the results with &=, which does not short-circuit: every picture is attempted even
    // after one has failed, and a single failure is enough for exit code 1.
    bool ok = true;

    ok &= gallery.shoot("sprite_transforms", [&](Scene* scene) {
        caption(scene, "sprite: plain / rotated 30, scaled 1.5, mirrored, in a parent rotated 20");
        Sprite* plain = Sprite::createWithTexture(arrow);
        plain->setPosition(150, 1100);
        scene->addChild(plain);
        Node* parent = Node::create();
        parent->setPosition(375, 600);
        parent->setRotation(20);
        scene->addChild(parent);
        DrawNode* axes = DrawNode::create();
        axes->drawLine({-300, 0}, {300, 0}, {1, 1, 1, 0.5f});
        axes->drawLine({0, -300}, {0, 300}, {1, 1, 1, 0.5f});
        parent->addChild(axes);
        Sprite* child = Sprite::createWithTexture(arrow);
        child->setPosition(150, 0);
        child->setRotation(30);
        // A negative x scale mirrors the sprite while enlarging it. Together with the parent's 20
        // degrees it ends up turned by 50, which shows whether rotations add up through the tree.
        child->setScale(-1.5f, 1.5f);
        parent->addChild(child);
        Sprite* flipped = Sprite::createWithTexture(arrow);
        flipped->setPosition(-150, 0);
        // Flips the picture through the sprite's own switch, not through a negative scale, so both
        // ways of mirroring can be compared side by side.
        flipped->setFlippedY(true);
        flipped->setScale(2);
        parent->addChild(flipped);
    });

    ok &= gallery.shoot("nine_slice", [&](Scene* scene) {
        caption(scene, "nine-slice at 60x60, 400x120, 160x500");
        const Size sizes[] = {{60, 60}, {400, 120}, {160, 500}};
        const Vec2 places[] = {{100, 1100}, {450, 1100}, {375, 500}};
        for (int i = 0; i < 3; ++i) {
            // The inner rect leaves a border of 14 on every side (14 + 32 + 14 = 60). At 400 x 120
            // the centre has to stretch to 372 x 92 while the corners keep their size; the 60 x 60
            // panel is the unstretched one to compare with.
            Scale9Sprite* s = Scale9Sprite::createWithSpriteFrame(
                SpriteFrame::create(panel, Rect(0, 0, 60, 60)), Rect(14, 14, 32, 32));
            s->setContentSize(sizes[i]);
            s->setPosition(places[i]);
            scene->addChild(s);
        }
    });

    ok &= gallery.shoot("labels", [&](Scene* scene) {
        caption(scene, "labels: wrapped, aligned, outlined");
        struct Box {
            Vec2 at;
            TextHAlignment h;
            TextVAlignment v;
        };
        const Box boxes[] = {{{40, 900}, TextHAlignment::LEFT, TextVAlignment::TOP},
                             {{400, 900}, TextHAlignment::CENTER, TextVAlignment::CENTER},
                             {{40, 560}, TextHAlignment::RIGHT, TextVAlignment::BOTTOM}};
        // The pale frame has the same size and place as the label's box, so wrapping or alignment
        // that leaves the box is visible at once. The label is anchored at its lower left corner
        // to lie exactly on the frame.
        for (const Box& b : boxes) {
            LayerColor* frame = LayerColor::create({255, 255, 255, 40}, 310, 300);
            frame->setPosition(b.at);
            scene->addChild(frame);
            Label* en = Label::createWithSystemFont("The quick brown fox jumps over the lazy dog.",
                                                    "fonts/arial.ttf", 32, Size(310, 300), b.h, b.v);
            en->setAnchorPoint({0, 0});
            en->setPosition(b.at);
            scene->addChild(en);
        }
        LayerColor* jpBox = LayerColor::create({255, 255, 255, 40}, 310, 300);
        jpBox->setPosition(400, 560);
        scene->addChild(jpBox);
        // Text without spaces, so line breaks have to be found between characters. It uses the
        // rounded font, which the default for system fonts does not cover.
        Label* jp = Label::createWithTTF("これは日本語の文章です。折り返しと禁則処理を確かめます。", rounded,
                                         30, Size(310, 300), TextHAlignment::LEFT, TextVAlignment::TOP);
        jp->setLineBreakWithoutSpace(false);
        jp->setTextColor({255, 240, 120, 255});
        jp->setAnchorPoint({0, 0});
        jp->setPosition(400, 560);
        scene->addChild(jp);
        Label* big = Label::createWithSystemFont("5", "fonts/arial.ttf", 200);
        big->setTextColor({255, 0, 0, 255});
        big->enableOutline({255, 255, 255, 255}, 2);
        big->setPosition(200, 300);
        scene->addChild(big);
        Label* counter = Label::createWithSystemFont("12/40", "fonts/arial.ttf", 50);
        counter->setTextColor({255, 0, 0, 255});
        counter->enableOutline({255, 255, 255, 255}, 1);
        counter->setPosition(520, 300);
        scene->addChild(counter);
        Label* share = Label::createWithTTF("シェアするとアイテムがもらえる", rounded, 34);
        share->setTextColor({0, 0, 0, 255});
        // The outline has the colour of the text, so it shows as thicker strokes and not as a
        // border.
        share->enableOutline({0, 0, 0, 255}, 2);
        share->setPosition(375, 120);
        scene->addChild(share);
    });

    ok &= gallery.shoot("draw_node", [&](Scene* scene) {
        caption(scene, "draw node: outline, solid rect, polygon, triangle, dot, lines");
        DrawNode* d = DrawNode::create();
        scene->addChild(d);
        d->drawRect({60, 1000}, {300, 1200}, {1, 1, 0, 1});
        d->drawSolidRect({400, 1000}, {680, 1200}, {0.2f, 0.8f, 0.3f, 1});
        Vec2 poly[5] = {{100, 650}, {300, 620}, {340, 800}, {200, 900}, {80, 800}};
        d->drawPolygon(poly, 5, {0.3f, 0.4f, 1, 1}, 4, {1, 1, 1, 1});
        d->drawTriangle({420, 650}, {680, 650}, {550, 880}, {1, 1, 1, 1});
        d->drawDot({200, 350}, 80, {1, 0.4f, 0.7f, 1});
        d->setLineWidth(6);
        d->drawLine({400, 250}, {700, 450}, {1, 0.5f, 0, 1});
        // Back to 1 so that the second line gives a thin one to compare with the wide one above.
        d->setLineWidth(1);
        d->drawLine({400, 200}, {700, 200}, {1, 1, 1, 1});
        // The text-field cursor shape: an I-beam of three outlines.
        DrawNode* beam = DrawNode::create();
        // With f = 60 the bars are 18 wide (w = 9) and span y 29 to 31 and -31 to -29; the stem
        // between them is 2 wide and runs from 30 to -30. Some corners are given top first, so
        // this also draws rectangles whose second point is the lower one.
        float f = 60, w = 0.15f * f;
        beam->drawRect({-w, f / 2 + 1}, {w, f / 2 - 1}, {0, 0, 0, 1});
        beam->drawRect({-1, f / 2}, {1, -f / 2}, {0, 0, 0, 1});
        beam->drawRect({-w, 1 - f / 2}, {w, -f / 2 - 1}, {0, 0, 0, 1});
        beam->setPosition(600, 100);
        // The cursor is black and would be lost on the dark background, so a white square goes
        // behind it. It is added before the beam and centred on the same point, (600, 100).
        LayerColor* back = LayerColor::create({255, 255, 255, 255}, 100, 100);
        back->setPosition(550, 50);
        scene->addChild(back);
        scene->addChild(beam);
    });

    ok &= gallery.shoot("gradient", [&](Scene* scene) {
        caption(scene, "gradients: attribute bar colours, bottom to top; default top to bottom");
        const Color4B pairs[3][2] = {{{98, 208, 255, 255}, {48, 178, 255, 255}},
                                     {{177, 105, 248, 255}, {97, 35, 178, 255}},
                                     {{255, 249, 157, 255}, {251, 239, 37, 255}}};
        for (int i = 0; i < 3; ++i) {
            LayerGradient* g = LayerGradient::create(pairs[i][0], pairs[i][1], {0, 1});
            g->setContentSize({200, 400});
            // Columns of 200 every 240 pixels start at 40, 280 and 520; the last one ends at 720,
            // inside the 750 wide frame.
            g->setPosition(40 + 240 * float(i), 700);
            scene->addChild(g);
        }
        LayerGradient* down = LayerGradient::create({255, 0, 0, 255}, {0, 0, 255, 255});
        down->setContentSize({670, 400});
        down->setPosition(40, 200);
        scene->addChild(down);
    });

    ok &= gallery.shoot("render_target_region", [&](Scene* scene) {
        caption(scene, "render target: region of a capture as an upright thumbnail (scale 0.5, red outline)");
        // The stage is not added to the scene. It is drawn into the capture below, so what shows
        // on screen comes from the captured texture alone.
        Node* stage = Node::create();
        LayerGradient* sky = LayerGradient::create({120, 200, 255, 255}, {255, 255, 255, 255});
        stage->addChild(sky);
        Sprite* hero = Sprite::createWithTexture(arrow);
        hero->setPosition(375, 667);
        hero->setScale(3);
        stage->addChild(hero);
        Label* mark = Label::createWithSystemFont("TOP", "fonts/arial.ttf", 60);
        mark->setTextColor({0, 0, 0, 255});
        mark->setPosition(375, 850);
        stage->addChild(mark);
        RenderTexture* capture = RenderTexture::create(750, 1334);
        // Drawing goes into the texture only between begin and end, so the stage has to be drawn
        // here, and the capture closed before a sprite is made from it.
        capture->begin();
        capture->drawNode(stage);
        capture->end();
        // The region starts at x = 110 and y = 437 + 100 = 537 and reaches to 640 and 997. Both
        // the arrow at y 667 and the "TOP" label at 850 lie inside, so a wrong offset or an
        // upside-down cut is easy to see.
        Sprite* thumb =
            capture->createSpriteOfRegion(Rect((750 - 530) / 2.0f, (1334 - 460) / 2.0f + 100, 530, 460));
        thumb->setAnchorPoint({1, 1});
        thumb->setPosition(720, 1250);
        thumb->setScale(0.5f);
        scene->addChild(thumb);
        DrawNode* outline = DrawNode::create();
        outline->drawRect({0, 0}, {530, 460}, {1, 0, 0, 0.5f});
        // As a child of the thumbnail the outline is given in the region's full size, 530 x 460,
        // and shrinks with it to 265 x 230. If it does not hug the edges, the sprite's size and
        // its texture region disagree.
        thumb->addChild(outline);
        // The whole capture at 0.4, about 300 x 534, to compare the cut-out with.
        Sprite* whole = Sprite::createWithTexture(capture->getTexture());
        whole->setScale(0.4f);
        whole->setPosition(220, 500);
        scene->addChild(whole);
    });

    ok &= gallery.shoot(
        "tiled_fade_half_way",
        [&](Scene* scene) {
            caption(scene, "blind wipe (1 x 30 strips) half-way over a sprite");
            Sprite* back = Sprite::createWithTexture(arrow);
            back->setScale(6);
            back->setPosition(375, 667);
            scene->addChild(back);
            Size visible = Director::getInstance()->getVisibleSize();
            NodeGrid* grid = NodeGrid::create(Rect(Vec2::ZERO, visible));
            DrawNode* curtain = DrawNode::create();
            curtain->drawSolidRect({0, 0}, {visible.width, visible.height}, {0, 0, 0, 1});
            // Only the curtain is inside the grid, so only it is wiped away; the arrow is a child
            // of the scene and shows through where strips have gone.
            grid->addChild(curtain);
            grid->setAnchorPoint({0, 0});
            scene->addChild(grid);
            // The wipe lasts 1 s and the picture is taken after about half of it, hence the 0.5
            // passed to shoot.
            grid->runAction(TiledFadeOutDown::create(1.0f, {1, 30}));
        },
        0.5);

    ok &= gallery.shoot(
        "particles_mid_burst",
        [&](Scene* scene) {
            caption(scene, "particles: the evolution burst 0.25 s in");
            ParticleSystem* p = ParticleSystem::createExplosion(700);
            p->setTexture(dot);
            p->setDuration(1);
            // Lives range from 0.3 to 0.7 s. The 16 frames run before the picture take about 0.27
            // s, so even the first particles should still be there; a later shot would show some
            // already gone.
            p->setLife(0.5f);
            p->setLifeVar(0.2f);
            p->setGravity({0, -150});
            p->setSpeed(410);
            p->setSpeedVar(30);
            p->setRadialAccel(350);
            p->setRadialAccelVar(0);
            p->setStartSize(120);
            p->setStartSizeVar(80);
            p->setEndSize(30);
            p->setEndSizeVar(10);
            // Start and end are the same white with no variation, so size, spin and motion are
            // what changes over a particle's life.
            p->setStartColor({1, 1, 1, 1});
            p->setStartColorVar({0, 0, 0, 0});
            p->setEndColor({1, 1, 1, 1});
            p->setEndColorVar({0, 0, 0, 0});
            p->setStartSpin(60);
            p->setStartSpinVar(30);
            p->setEndSpin(60);
            p->setEndSpinVar(60);
            p->setEmissionRate(180);
            p->setPosition(375, 667);
            scene->addChild(p);
        },
        0.25);

    ok &= gallery.shoot(
        "button_states",
        [&](Scene* scene) {
            caption(scene, "image button: normal / pressed / disabled");
            widget_pictures::buttonStates(scene);
        },
        0.1);
    ok &= gallery.shoot("text_field", [&](Scene* scene) {
        caption(scene, "text field with its cursor");
        widget_pictures::textFieldWithCursor(scene, rounded.c_str());
    });
    // The determinism test's scripted scene, two seconds in; it counts its
    // sparks in a save store that keeps nothing.
    SaveStore::open("");
    ok &= gallery.shoot(
        "scripted_playground",
        [&](Scene* scene) {
            scenes::buildPlayground(scene);
            caption(scene, "scripted playground (determinism test), 2 s in");
        },
        2.0);
    ok &= gallery.shoot("list_view", [&](Scene* scene) {
        caption(scene, "list view, 20 rows, scrolled half-way, clipped");
        widget_pictures::listViewHalfway(scene, rounded.c_str());
    });

    // Runs while gallery is still in scope and its renderer still exists, so the singletons are
    // torn down before the renderer they were given.
    SingletonRegistry::destroyAll();
    return ok ? 0 : 1;
}
