// Must not compile: built with the menus layer's include roots, which hold
// no header of the app layer above it. The layering test expects the
// compiler to stop at this line.
#include "app/FirstScene.h"
