#include "common/LanguageTextStyle.h"

#include "engine/io/FileUtils.h"
#include "engine/media/TextRasterizer.h"
#include "engine/scene/Label.h"

void applyLanguageTextStyle(GameLanguage language) {
    auto& files = engine::FileUtils::getInstance();
    // Any value other than English takes the Japanese settings.
    const bool english = language == GameLanguage::English;
    if (english) {
        engine::Label::setFontStandIns({{kRoundJapaneseFont, kLatinFont}, {kGothicJapaneseFont, kLatinFont}});
        // The rounded Japanese font first: it is the one most English labels stand in for.
        engine::text_rasterizer::setFallbackFonts({files.fullPathForFilename(kRoundJapaneseFont),
                                                   files.fullPathForFilename(kGothicJapaneseFont),
                                                   files.fullPathForFilename(kEmojiFont)});
    } else {
        engine::Label::setFontStandIns({});
        engine::text_rasterizer::setFallbackFonts({files.fullPathForFilename(kEmojiFont)});
    }
    engine::Label::setDefaultLineBreakWithoutSpace(!english);
}
