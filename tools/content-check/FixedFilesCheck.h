#pragma once
// The pictures, sounds, fonts and sprite sheets that the game's code names
// itself, whatever the content files say.
#include "tools/content-check/CheckContext.h"

namespace content {

void checkFixedFiles(CheckContext& ctx);

}  // namespace content
