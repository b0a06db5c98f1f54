#pragma once
// The items (json/Item/): members, images, the summon lists of items 4 to 6
// and that items 1 to 9, whose effects the game fixes, all exist.
#include "tools/content-check/CheckContext.h"

namespace content {

// Fills ctx.items. REQUIRES: checkUnitModels has run (summon lists name mobs).
void checkItems(CheckContext& ctx);

}  // namespace content
