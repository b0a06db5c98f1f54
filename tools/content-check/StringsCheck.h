#pragma once
// The strings files (LocalizeString/Localized_jp), read as the game reads it:
// every key the code asks for has a text, formats take the arguments the code
// passes, no entry is lost to a comment marker or a carriage return, and the
// default names fit the name fields. The English file (Localized_en) obeys
// the same rules and holds exactly the Japanese file's keys, each keeping
// its Japanese text's placeholders.
#include "tools/content-check/CheckContext.h"

namespace content {

void checkStrings(CheckContext& ctx);

}  // namespace content
