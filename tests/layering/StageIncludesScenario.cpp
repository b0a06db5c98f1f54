// Must not compile: built with the stage layer's include roots, which hold
// no header of the scenario layer above it. The layering test expects the
// compiler to stop at this line.
#include "scenario/StoryScene.h"
