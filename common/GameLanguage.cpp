/*
 * Keeps the process-wide language in one state object and decides which language to start in. A
 * change stores the language, registers the reset, applies the text style and then calls the
 * listeners, so a listener that reads currentLanguage() already gets the new value. The start
 * choice falls from the program option to the stored one and then to the locale variables.
 */
#include "common/GameLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/LanguageTextStyle.h"
#include "engine/base/SingletonRegistry.h"

namespace {

struct Listener {
    LanguageListenerId id;
    std::function<void(GameLanguage)> hear;
};

struct LanguageState {
    GameLanguage language = GameLanguage::Japanese;
    std::vector<Listener> listeners;
    LanguageListenerId nextId = 1;
};

// Built on the first call, so it can be used even while other files' static objects are being
// initialised.
LanguageState& state() {
    static LanguageState instance;
    return instance;
}

// Only the language is put back. Listeners stay registered and nextId keeps counting, so ids
// already handed out remain valid.
void resetLanguage() {
    state().language = GameLanguage::Japanese;
}

bool isSet(const char* value) {
    return value && *value;
}

}  // namespace

GameLanguage currentLanguage() {
    return state().language;
}

void setCurrentLanguage(GameLanguage language) {
    if (language == state().language) return;
    state().language = language;
    // Registered only on a real change: until then the language is still the Japanese that the
    // reset would restore.
    engine::SingletonRegistry::add(&resetLanguage, engine::SingletonRegistry::Stage::Last);
    applyLanguageTextStyle(language);
    // A listener may add or remove listeners; tell the ones there were.
    const std::vector<Listener> listeners = state().listeners;
    for (const Listener& listener : listeners) listener.hear(language);
}

const char* languageCode(GameLanguage language) {
    return language == GameLanguage::English ? "en" : "ja";
}

std::optional<GameLanguage> parseLanguageCode(std::string_view code) {
    if (code == "ja") return GameLanguage::Japanese;
    if (code == "en") return GameLanguage::English;
    return std::nullopt;
}

GameLanguage languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first non-empty variable decides alone. With LC_ALL "C" and LANG "ja_JP.UTF-8" the
    // result is English; with LC_ALL set but empty, LANG is reached and gives Japanese.
    const char* chosen = isSet(lcAll) ? lcAll : isSet(lcMessages) ? lcMessages : isSet(lang) ? lang : nullptr;
    if (chosen && std::string_view(chosen).starts_with("ja")) return GameLanguage::Japanese;
    return GameLanguage::English;
}

GameLanguage systemLanguage() {
    return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

GameLanguage chooseStartLanguage(std::string_view programOption, std::string_view storedOption) {
    if (const auto option = parseLanguageCode(programOption)) return *option;
    if (const auto stored = parseLanguageCode(storedOption)) return *stored;
    return systemLanguage();
}

LanguageListenerId addLanguageListener(std::function<void(GameLanguage)> listener) {
    const LanguageListenerId id = state().nextId++;
    state().listeners.push_back({id, std::move(listener)});
    return id;
}

void removeLanguageListener(LanguageListenerId id) {
    auto& listeners = state().listeners;
    // An id that is not registered matches nothing, so removing twice is harmless.
    std::erase_if(listeners, [id](const Listener& listener) { return listener.id == id; });
}
