#pragma once
// LanguageTextStyle: how the labels of a language look and wrap.
//
// English labels are drawn in the rounded Latin font (kLatinFont) whatever
// Japanese font they ask for; a character it lacks comes from the Japanese
// fonts, then from the emoji font. A word of English is never split to fill
// a line (only a word wider than the whole line is). Japanese labels keep
// their own fonts, the emoji font behind them, and wrap as before.
//
// Applies to labels made after the call (setCurrentLanguage calls it);
// needs the resource root set to find the fonts. Main thread only.
#include "common/GameLanguage.h"

inline constexpr const char* kLatinFont = "fonts/Quicksand-Bold.ttf";
inline constexpr const char* kRoundJapaneseFont = "fonts/MTLmr3m.ttf";
inline constexpr const char* kGothicJapaneseFont = "fonts/arial.ttf";
inline constexpr const char* kEmojiFont = "fonts/NotoColorEmoji.ttf";

void applyLanguageTextStyle(GameLanguage language);
