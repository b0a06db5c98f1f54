#pragma once
// Background: where the engine's workers run. On the desktop each worker
// (the drawing's bands, the save store's checkpointer, picture decoding, the
// HTTP transfers, a render texture's save) has a thread of its own. A page in
// a browser has no threads: there every worker runs inline on the main
// thread, its work done in the call that asks for it or in a later frame
// through MainThreadQueue, with the same results and the same completions.
//
// The inline form can be chosen on the desktop too, so the page's path runs
// in the desktop's tests: set VELMIRA_INLINE_WORKERS=1 in the environment, or
// call setInline(true) before the workers start. Each worker reads the form
// once, when it is made; one made before a change keeps the form it has.
// Main thread only.
namespace engine::background {

[[nodiscard]] bool isInline();
// Has no effect where threads do not exist: there it stays inline.
void setInline(bool inlineWorkers);

}  // namespace engine::background
