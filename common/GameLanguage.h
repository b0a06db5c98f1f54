#pragma once
// GameLanguage: the language the game shows its texts in.
//
// One language for the whole process, Japanese until the program chooses
// one at start (chooseStartLanguage) or the settings screen changes it. The
// strings file, the content reader and the picture search paths ask
// currentLanguage() each time they read, so a change shows on the next
// screen built. Whoever caches something read in one language listens for a
// change (addLanguageListener) and drops it.
//
// A reset of the SingletonRegistry brings the language back to Japanese
// without telling the listeners (what they cache is being reset too), so a
// test or a benchmark always starts in Japanese.
//
// Main thread only; no locking.
#include <functional>
#include <optional>
#include <string_view>

enum class GameLanguage { Japanese, English };

[[nodiscard]] GameLanguage currentLanguage();
// Applies the language's text style (LanguageTextStyle.h), then tells every
// listener, in the order they were added, when `language` differs from the
// current one; setting the current language does nothing.
void setCurrentLanguage(GameLanguage language);

// "ja" or "en": the code the program option, the option entry and the
// translation file names use.
[[nodiscard]] const char* languageCode(GameLanguage language);
// The language of a code as languageCode writes it; nothing for any other
// text (a stored value from a newer version, a typo on the command line).
[[nodiscard]] std::optional<GameLanguage> parseLanguageCode(std::string_view code);

// The language a system locale asks for: the first non-empty of LC_ALL,
// LC_MESSAGES and LANG (the order the C library honours them in) that
// starts with "ja" gives Japanese; any other, or none at all, gives English.
// Null pointers count as unset.
[[nodiscard]] GameLanguage languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// languageFromLocale with this process's environment.
[[nodiscard]] GameLanguage systemLanguage();

// The language to start in: the program option when given, else the one
// stored from the settings screen, else the system's. Each of the first two
// is the code as the user or the save wrote it, empty when absent; a code
// parseLanguageCode does not know counts as absent.
[[nodiscard]] GameLanguage chooseStartLanguage(std::string_view programOption, std::string_view storedOption);

// The option entry member the settings screen stores the language in.
inline constexpr const char* kLanguageOptionMember = "language";

using LanguageListenerId = int;
// `listener` hears every later change with the new language. The id removes
// it; an owner removes its listener before it goes.
LanguageListenerId addLanguageListener(std::function<void(GameLanguage)> listener);
void removeLanguageListener(LanguageListenerId id);
