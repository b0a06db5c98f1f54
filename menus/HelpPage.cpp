/*
 * Looks the help address up afresh on each call, so nothing is cached here.
 */
#include "menus/HelpPage.h"

#include <cstdlib>

namespace HelpPage {

std::string url() {
    const char* fromEnvironment = std::getenv(kUrlVariable);
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return VELMIRA_HELP_PAGE_URL;
}

}  // namespace HelpPage
