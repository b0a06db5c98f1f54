/*
 * Builds three demonstration scenes from pictures made in memory and from text labels. The button
 * scene paints images pixel by pixel, registers them as textures under a key and wraps them in
 * sprite frames, which all three buttons share. The text field and list scenes are put together
 * from plain colour layers, with positions worked out by hand from the sizes of the boxes around
 * them. The scene functions share no state, and each adds its nodes straight to the scene it is
 * given.
 */
#include "tools/gallery/WidgetPictures.h"

#include <string>

#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace widget_pictures {
namespace {

// A 240 x 90 button face: a border, a fill and a darker lower half, so zoom
// and state changes are easy to see.
Image buttonPicture(Color4B fill) {
    Image image(240, 90, {30, 30, 30, 255});
    for (int y = 4; y < 86; ++y) {
        for (int x = 4; x < 236; ++x) {
            Color4B c = fill;
            // The products are worked out as int, so 250 * 3 does not overflow a byte: a fill of
            // (250, 200, 60) becomes (187, 150, 45), fractions dropped. This applies to y from 46
            // to 85.
            if (y > 45) c = {uint8_t(c.r * 3 / 4), uint8_t(c.g * 3 / 4), uint8_t(c.b * 3 / 4), 255};
            image.set(x, y, c);
        }
    }
    return image;
}

// Returns null when the cache gives no texture; otherwise the frame covers the whole image, taking
// its size from the picture.
SpriteFrame* frameOf(const Image& image, const std::string& key) {
    Texture2D* texture = TextureCache::getInstance().addImage(image, key);
    return texture ? SpriteFrame::create(texture, Rect(0, 0, float(image.width), float(image.height)))
                   : nullptr;
}

// Captions go in at order 10, above siblings added without an order. Null means that the label
// could not be made and nothing was added.
Label* note(Node* parent, const std::string& text, Vec2 at, float size = 26) {
    Label* label = Label::createWithSystemFont(text, "fonts/arial.ttf", size);
    if (!label) return nullptr;
    label->setPosition(at);
    parent->addChild(label, 10);
    return label;
}

}  // namespace

void buttonStates(Scene* scene) {
    SpriteFrame* normal = frameOf(buttonPicture({250, 200, 60, 255}), "gallery/button_normal");
    SpriteFrame* pressed = frameOf(buttonPicture({250, 120, 40, 255}), "gallery/button_pressed");
    SpriteFrame* disabled = frameOf(buttonPicture({130, 130, 130, 255}), "gallery/button_disabled");
    const char* names[] = {"normal", "pressed (zoom 0.1)", "disabled"};
    // The index picks the caption, the place and the state together: buttons stand at y 1000, 700
    // and 400, with captions 90 below at 910, 610 and 310.
    for (int i = 0; i < 3; ++i) {
        Button* button = Button::create();
        button->setNormalFrame(normal);
        button->setPressedFrame(pressed);
        button->setDisabledFrame(disabled);
        button->setPressedActionEnabled(true);
        button->setPosition(375, 1000 - 300 * float(i));
        scene->addChild(button);
        if (i == 1) button->setHighlighted(true);
        if (i == 2) button->setEnabled(false);
        note(scene, names[i], {375, 1000 - 300 * float(i) - 90});
    }
}

void textFieldWithCursor(Scene* scene, const char* font) {
    auto* panel = LayerColor::create({240, 240, 240, 255}, 650, 400);
    panel->setPosition(50, 700);
    scene->addChild(panel);
    const char* texts[] = {"山田", ""};
    for (int i = 0; i < 2; ++i) {
        auto* back = LayerColor::create({255, 255, 255, 255}, 260, 55);
        // Positions are relative to the panel: the boxes span x 70 to 330 and 370 to 630, inside
        // its width of 650.
        back->setPosition(70 + 300 * float(i), 200);
        panel->addChild(back);
        TextField* field = TextField::create("なまえ", font, 40);
        // Without a field the white box stays empty and the loop goes on to the next one.
        if (!field) continue;
        field->setTextColor({0, 0, 0, 255});
        field->setMaxLengthEnabled(true);
        field->setMaxLength(3);
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize({260, 55});
        field->setTextHorizontalAlignment(TextHAlignment::CENTER);
        field->setTextVerticalAlignment(TextVAlignment::CENTER);
        field->setAnchorPoint(Vec2::ZERO);
        field->setString(texts[i]);
        back->addChild(field);
        if (i == 1) continue;  // the placeholder field is not focused
        // The I-beam the name input draws: after the glyphs, centred text
        // halving their width around the middle of the field.
        float f = field->getFontSize(), w = 0.15f * f;
        float x = 0;
        auto widths = field->getVirtualRenderer()->getLetterWidths();
        // Bounded by both counts, so a width list shorter than the string is never read past its
        // end.
        for (size_t n = 0; n < field->getStringLength() && n < widths.size(); ++n) x += widths[n];
        // Centred text ends half its width right of the middle, 130, and 7 more leaves a gap. Two
        // glyphs 40 wide give 80 / 2 + 130 + 7 = 177.
        x = x / 2 + 260 / 2 + 7;
        auto* cursor = DrawNode::create();
        Color4F black{0, 0, 0, 1};
        // Three rectangles around the node's origin form the beam. At font size 40, w is 6: a top
        // bar from y 19 to 21, a stem 2 wide from 20 to -20, and a bottom bar from -19 to -21.
        cursor->drawRect({-w, f / 2 + 1}, {w, f / 2 - 1}, black);
        cursor->drawRect({-1, f / 2}, {1, -f / 2}, black);
        cursor->drawRect({-w, 1 - f / 2}, {w, -f / 2 - 1}, black);
        cursor->setPosition(x, 55.0f / 2);
        field->addChild(cursor, 1000);
    }
    if (Label* label = note(panel, "text fields: text with cursor / placeholder", {325, 330})) {
        label->setTextColor({40, 40, 40, 255});
    }
}

void listViewHalfway(Scene* scene, const char* font) {
    // The backing is 20 larger than the list each way and starts 10 lower and further left, which
    // leaves an even border of 10.
    auto* frame = LayerColor::create({90, 90, 110, 255}, 620, 820);
    frame->setPosition(65, 190);
    scene->addChild(frame);
    ListView* list = ListView::create();
    list->setContentSize({600, 800});
    list->setPosition(75, 200);
    list->setItemsMargin(10);
    list->setScrollBarEnabled(false);
    for (int i = 0; i < 20; ++i) {
        Color4B shade = i % 2 ? Color4B{250, 230, 200, 255} : Color4B{200, 230, 250, 255};
        auto* row = LayerColor::create(shade, 600, 100);
        Label* label = Label::createWithTTF("row " + std::to_string(i + 1), font, 40);
        if (label) {
            label->setTextColor({0, 0, 0, 255});
            label->setPosition(300, 50);
            row->addChild(label);
        }
        list->pushBackCustomItem(row);
    }
    scene->addChild(list);
    // Half-way between the top (the first row showing) and the bottom.
    float top = list->getContentSize().height - list->getInnerContainerSize().height;
    // The offset is negative when the content is taller than the view. With twenty rows of 100 and
    // 19 gaps of 10 the content is 2190 high, so top is 800 - 2190 = -1390 and the list is set to
    // -695.
    list->setInnerContainerPosition({0, top / 2});
}

}  // namespace widget_pictures
