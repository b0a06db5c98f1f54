// Must not compile: built with the units layer's include roots, which hold
// no header of the stage layer above it. The layering test expects the
// compiler to stop at this line.
#include "stage/StageManager.h"
