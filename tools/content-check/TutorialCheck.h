#pragma once
// The tutorial's two files: its talk (json/Scenario/tutorial.json) must pause
// exactly as often as the tutorial's phases wait for it, each pause fit for
// the use its phase makes of it, without jumps, on a see-through root; its stage (json/Stage/tutorial.json)
// must leave the stage to the tutorial and put the target within item 1's reach.
#include "tools/content-check/CheckContext.h"

namespace content {

void checkTutorialTalk(CheckContext& ctx);
// REQUIRES: checkUnitModels and checkItems have run.
void checkTutorialStage(CheckContext& ctx);

}  // namespace content
