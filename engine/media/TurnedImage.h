#pragma once
// turnedImage: a picture turned once, kept as an upright copy, so that a
// sprite that always shows it at the same angle is drawn upright (the
// renderer's cheapest path) instead of turned every frame.
//
// The copy is the source turned `degreesClockwise` about its centre, as the
// picture is seen (a node's rotation turns the same way), sampled
// bilinearly, centred. It is the turned picture's bounding box less the
// transparent margins found on both opposite sides (taken off equally, so the
// centre stays the centre): a star whose arms reach the middle of each side
// of its picture, turned 45 degrees, fits a box smaller than the picture
// itself. Quarter turns move pixels exactly. An empty source gives an empty
// image. Pure; any thread.
#include "engine/media/Image.h"

namespace engine {

[[nodiscard]] Image turnedImage(const Image& source, float degreesClockwise);

}  // namespace engine
