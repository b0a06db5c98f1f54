#pragma once
// The path of a play through the content: each evolution or branch leads on
// to a stage that plays the form it chose, and from the first prologue every
// stage, story, form and mob is reachable and some story reaches the ending.
#include "tools/content-check/CheckContext.h"

namespace content {

// REQUIRES: the unit, stage and scenario checks have run.
void checkEvolutionBranches(CheckContext& ctx);
void checkReachability(CheckContext& ctx);

}  // namespace content
