#include "backend/WebStorage.h"

#include <emscripten.h>

#include "engine/io/CoalescedSync.h"

namespace engine::web_storage {

namespace {

// clang-format off
EM_JS(void, engine_save_sync_start, (), {
    FS.syncfs(false, function(error) {
        if (error) console.error("the save could not be written to IndexedDB: " + error);
        _engine_save_sync_done(error ? 0 : 1);
    });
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
