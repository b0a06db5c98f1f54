/*
 * Calls the installed maker; an empty std::function would throw if called.
 */
#include "menus/TitleScreenMaker.h"

engine::Scene* TitleScreenMaker::make() {
    const auto& maker = UpwardCalls<TitleScreenMaker>::get().titleScreen;
    return maker ? maker() : nullptr;
}
