/*
 * Builds a fixed-size vertical list from a JSON array of sections. init() reads the file, creates
 * the list, picks one font path and then appends rows in file order. addLine() and addSpacer()
 * append to that shared list, so it and the font path must be set before either is called.
 */
#include "menus/CreditLayer.h"

#include "common/GameLanguage.h"
#include "common/GameUtil.h"
#include "common/LanguageTextStyle.h"
#include "engine/base/Autoreleased.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"

CreditLayer* CreditLayer::create() {
    return engine::autoreleasedIfInit(new CreditLayer());
}

bool CreditLayer::init() {
    // Zero alpha leaves the layer's own background transparent, so the black text shows over
    // whatever lies behind it.
    if (!initWithColor({0, 0, 0, 0}, kWidth, kHeight)) return false;
    const engine::Json file = readJsonFromFile(kCreditFile);
    if (!file.is_array()) return false;
    credits_ = file.array_items();

    list_ = engine::ListView::create();
    list_->setDirection(engine::ScrollView::Direction::VERTICAL);
    list_->setContentSize({kWidth, kHeight});
    list_->setAnchorPoint({0, 0});
    list_->setPosition(0, 0);
    list_->setItemsMargin(10);
    list_->setInertiaScrollEnabled(true);
    list_->setScrollBarEnabled(false);
    addChild(list_);

    // Found once: each of many names looking the font up again costs more
    // than laying it out. A label given a path is past the English font
    // stand-in, so the English credits name the Latin font themselves.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (currentLanguage() == GameLanguage::English) fontPath_ = files.fullPathForFilename(kLatinFont);
    // Runs for every other language, and also for English when the Latin font was not found.
    if (fontPath_.empty()) fontPath_ = files.fullPathForFilename(kFont);
    for (const engine::Json& section : credits_) {
        if (section["title"].is_string()) addLine(section["title"].string_value(), 44, 50);
        // The list's margin of 10 also applies around spacers, so a heading and its first name are
        // 10 + 10 + 10 = 30 apart, and sections 10 + 20 + 10 = 40.
        addSpacer(10);
        for (const engine::Json& name : section["list"].array_items()) {
            if (name.is_string()) addLine(name.string_value(), 38, 100);
        }
        addSpacer(20);
    }
    return true;
}

void CreditLayer::addLine(const std::string& text, float fontSize, float indent) {
    engine::Label* label = engine::Label::createWithTTF(text, fontPath_, fontSize);
    // A label that can't be made drops just its own row; the section's spacers still go in.
    if (!label) return;
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 1});
    // The indent is relative to the wrapping item, so it holds wherever the list places that item.
    label->setPosition(indent, 0);
    engine::Node* item = engine::Node::create();
    item->setContentSize(label->getContentSize());
    item->addChild(label);
    list_->pushBackCustomItem(item);
}

void CreditLayer::addSpacer(float height) {
    engine::Node* spacer = engine::Node::create();
    spacer->setContentSize({kWidth, height});
    list_->pushBackCustomItem(spacer);
}
