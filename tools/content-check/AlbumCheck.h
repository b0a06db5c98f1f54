#pragma once
// The story album, the special album and the credits (json/Etc/): their
// entries, pictures and the story ids they open with.
#include "tools/content-check/CheckContext.h"

namespace content {

// REQUIRES: ctx.readEveryJsonFile() has run (entries name scenarios).
void checkAlbums(CheckContext& ctx);

}  // namespace content
