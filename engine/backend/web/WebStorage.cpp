#include "backend/WebStorage.h"

#include <emscripten.h>

#include "engine/io/CoalescedSync.h"

namespace engine::web_storage {

namespace {

// A hand-over reads the folder's files a moment after it lists them; a file
// the program removed meanwhile (the save's log, when the store closes)
// fails it. Such a failure says nothing about the storage: the hand-over is
// tried again on what the folder holds then, and reported only when it
// keeps failing.
// clang-format off
EM_JS(void, engine_save_sync_start, (), {
    const attempt = function(triesLeft) {
        FS.syncfs(false, function(error) {
            if (error && triesLeft > 0) {
                setTimeout(function() { attempt(triesLeft - 1); }, 100);
                return;
            }
            if (error) console.error("the save could not be written to IndexedDB: " + error);
            _engine_save_sync_done(error ? 0 : 1);
        });
    };
    attempt(3);
});
// clang-format on

CoalescedSync& handOver() {
    // Never destroyed: the browser may answer after the program has ended.
    static CoalescedSync* sync = new CoalescedSync(&engine_save_sync_start);
    return *sync;
}

}  // namespace

void requestSync() {
    handOver().request();
}

}  // namespace engine::web_storage

extern "C" EMSCRIPTEN_KEEPALIVE void engine_save_sync_done(int succeeded) {
    engine::web_storage::handOver().finished(succeeded != 0);
}

// The page asks for one when it is hidden (the program's pre-run script).
extern "C" EMSCRIPTEN_KEEPALIVE void engine_save_sync_request() {
    engine::web_storage::requestSync();
}
