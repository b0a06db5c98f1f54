#pragma once
// The stage descriptions (json/Stage/): members and their types, the models,
// items and scenarios they name, a reachable target, and the evolution and
// scenario choices that only some forms' stages may make.
#include "tools/content-check/CheckContext.h"

namespace content {

// REQUIRES: checkUnitModels and checkItems have run.
void checkStages(CheckContext& ctx);

}  // namespace content
