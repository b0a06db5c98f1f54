#include "platform/desktop/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace SystemBrowser {

void open(const std::string& url) {
    // The URL is one argument of the program, never a command line, so
    // nothing in it is interpreted.
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        // Reaped on a thread of its own, so that no child is left behind.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    }
}

}  // namespace SystemBrowser
