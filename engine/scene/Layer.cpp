/*
 * Builds a node the size of the director's window, placed by its bottom-left corner but scaled and
 * rotated about its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Autoreleased.h"
#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() {
    return autoreleasedIfInit(new Layer());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(director().getWinSize());
    return true;
}

}  // namespace engine
