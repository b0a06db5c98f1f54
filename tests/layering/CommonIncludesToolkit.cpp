// Must not compile: built with the common layer's include roots, which hold
// no header of the toolkit layer above it. The layering test expects the
// compiler to stop at this line.
#include "toolkit/SoundWrapper.h"
