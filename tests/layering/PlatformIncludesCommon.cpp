// Must not compile: built with the platform layer's include roots, which hold
// no header of the game above it. The layering test expects the compiler to
// stop at this line.
#include "common/GameUtil.h"
