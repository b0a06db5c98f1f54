#pragma once
// HelpPage: the address of the game's help web page, which the settings
// screen opens in the system browser. A build setting (VELMIRA_HELP_PAGE_URL)
// with a default, overridable by the environment variable of the same name.
#include <string>

namespace HelpPage {

inline constexpr const char* kUrlVariable = "VELMIRA_HELP_PAGE_URL";

// The environment variable when it is set and not empty, otherwise the build
// setting. Whether the address may be opened is the browser bridge's concern.
[[nodiscard]] std::string url();

}  // namespace HelpPage
