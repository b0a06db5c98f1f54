#pragma once
// SystemBrowser: shows a web page in the player's own browser. On a PC that
// is the program "xdg-open", started with the URL as its one argument, never
// through a shell; in a page it is the browser the game runs in, a new tab
// that cannot reach back into the game's (platform/web/SystemBrowserWeb.cpp).
// REQUIRES: the URL was checked (NativeHost::isOpenableUrl). Main thread only.
#include <string>

namespace SystemBrowser {

void open(const std::string& url);

}  // namespace SystemBrowser
