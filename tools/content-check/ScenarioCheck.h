#pragma once
// The scenario files (json/Scenario/): top-level keys, steps, settings,
// continuations, switches and commands; that every path through a story
// reaches a hand-over; and the scenarios the game's code starts by name.
#include "tools/content-check/CheckContext.h"

namespace content {

// REQUIRES: ctx.readEveryJsonFile() has run.
void checkScenarios(CheckContext& ctx);

}  // namespace content
