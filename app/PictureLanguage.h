#pragma once
// PictureLanguage: which pictures the game shows, Japanese or English.
//
// A picture that carries words has an English version under lang/en/ at the
// same path as the Japanese one (lang/en/res/Title/label.png for
// res/Title/label.png). In English that folder stands first among the search
// paths, so the English picture wins where there is one and the Japanese one
// shows otherwise; in Japanese it is not searched at all.
//
// On a change of language the textures and sprite frames loaded from a file
// that now resolves elsewhere are dropped, so the next screen built loads the
// picture of the new language; what a live screen already shows stays as it
// is until that screen goes.
#include "common/GameLanguage.h"

namespace PictureLanguage {

// The folder of the English pictures, relative to the resource root.
inline constexpr const char* kEnglishFolder = "lang/en";

// Puts the search paths in order for `language` and drops what a change made
// stale. Doing it again for the same language changes nothing.
void apply(GameLanguage language);

// Applies the current language and follows every later change. Installing
// again adds no second follower.
void install();

}  // namespace PictureLanguage
