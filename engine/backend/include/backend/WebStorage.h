#pragma once
// WebStorage: the save folder of a page. The folder is the browser's
// IndexedDB, mounted at kSaveFolder and read back in before main runs
// (the program's pre-run script); what the program writes there reaches IndexedDB only
// when it is handed on, which requestSync asks for: at most one hand-over
// runs at a time, and one asked for meanwhile follows it (CoalescedSync).
// Built for a page only; main thread only.
namespace engine::web_storage {

inline constexpr const char* kSaveFolder = "/save/";

// Hands the folder on to IndexedDB soon; the save store calls it after each
// flush (SaveStoreOptions::onFlushed).
void requestSync();

}  // namespace engine::web_storage
