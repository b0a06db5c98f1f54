// Must not compile: built with the engine's include root alone, which holds
// no header of the game above it. The layering test expects the compiler to
// stop at this line.
#include "stage/StageManager.h"
