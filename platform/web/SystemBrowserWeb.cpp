// SystemBrowser in a page: the browser the game runs in opens the page in a
// new tab, which cannot reach back into the game's (noopener).
#include <emscripten.h>

#include "platform/desktop/SystemBrowser.h"

namespace {

// clang-format off
EM_JS(void, velmira_open_page, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
// clang-format on

}  // namespace

namespace SystemBrowser {

void open(const std::string& url) {
    velmira_open_page(url.c_str());
}

}  // namespace SystemBrowser
