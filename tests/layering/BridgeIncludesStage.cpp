// Must not compile: built with the bridge layer's include roots, which hold
// no header of the stage layer above it. The layering test expects the
// compiler to stop at this line.
#include "stage/MainScene.h"
