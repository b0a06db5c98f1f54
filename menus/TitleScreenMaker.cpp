/*
 * Keeps the maker in a function-local static, built on first use, so install() works whatever the
 * order of static initialisation.
 */
#include "menus/TitleScreenMaker.h"

#include <utility>

namespace {

std::function<engine::Scene*()>& installed() {
    static std::function<engine::Scene*()> maker;
    return maker;
}

}  // namespace

void TitleScreenMaker::install(std::function<engine::Scene*()> maker) { installed() = std::move(maker); }

engine::Scene* TitleScreenMaker::make() {
    const auto& maker = installed();
    return maker ? maker() : nullptr;
}
