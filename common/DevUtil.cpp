/*
 * Reads the design, frame and visible sizes from the Director and prints them as floats, so that
 * the scaling between design units and the real window can be checked during development.
 */
#include "common/DevUtil.h"

#include <cstdio>

#include "engine/core/Director.h"

void DevUtil::printOutResSizes() {
    engine::Director* director = engine::Director::peekInstance();
    if (!director) return;
    const engine::Size design = director->getDesignResolutionSize();
    const engine::Size frame = director->getFrameSize();
    const engine::Size visible = director->getVisibleSize();
    std::fprintf(stderr, "DesignSize width:%f  height:%f\n", design.width, design.height);
    std::fprintf(stderr, "screen width:%f  height:%f\n", frame.width, frame.height);
    std::fprintf(stderr, "visibleSize width:%f  height:%f\n", visible.width, visible.height);
}
