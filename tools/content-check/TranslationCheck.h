#pragma once
// The English translations beside the JSON content (prologue1.json ->
// prologue1.en.json): every Japanese text of a content file has a non-empty
// English form, every English entry still stands on its Japanese line (its
// JSON pointer leads to a text equal to its "ja"), and the English keeps the
// placeholders of the Japanese. Problems name the translation file and the
// entry's JSON pointer, where a translator mends them.
#include "tools/content-check/CheckContext.h"

namespace content {

// REQUIRES: ctx.readEveryJsonFile() has run.
void checkTranslations(CheckContext& ctx);

}  // namespace content
