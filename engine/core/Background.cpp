/*
 * Answers from one cached choice: setInline() writes it, or the first isInline() call fills it
 * from the environment; browser builds ignore it.
 */
#include "engine/core/Background.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace engine::background {

namespace {

constexpr const char* kInlineVariable = "VELMIRA_INLINE_WORKERS";

std::optional<bool> chosen;

[[maybe_unused]] bool askedByEnvironment() {
    const char* value = std::getenv(kInlineVariable);
    // Unset, empty and exactly "0" mean no; even "false" means yes.
    return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

bool isInline() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    if (!chosen) chosen = askedByEnvironment();
    return *chosen;
#endif
}

void setInline(bool inlineWorkers) {
    chosen = inlineWorkers;
}

}  // namespace engine::background
