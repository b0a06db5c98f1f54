#pragma once
// The player forms (json/Player/) and the mobs and bosses (json/Enemy/):
// loads both folders into the context, then checks each model's members, its
// sprite sheet and frames, the animations its kind plays, the projectile
// images its attack draws, and that every id the game's rules name exists.
#include "tools/content-check/CheckContext.h"

namespace content {

// Fills ctx.players and ctx.enemies. REQUIRES: ctx.readEveryJsonFile() has run.
void checkUnitModels(CheckContext& ctx);

}  // namespace content
