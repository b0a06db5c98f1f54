#pragma once
// SingletonRegistry: the one reset point for the program's global state.
//
// Every single instance (each getInstance()/destroyInstance() pair, and the
// static state of Clock, Random and the autorelease pool) adds its destroy
// or reset function here when it comes into being. destroyAll() calls them,
// so a test, the gallery or a benchmark resets everything with one call:
//   1. Stage::Scenes first (the Director: scenes end while every service
//      they stop, unschedule or release into still exists);
//   2. Stage::Services in reverse order of creation (a service that uses
//      another makes sure that one exists first, so it goes first: the HTTP
//      client makes the main-thread queue before itself, and its workers stop
//      before the queue they post to goes);
//   3. Stage::Last in reverse order (the autorelease pool's clear, the
//      Clock's and Random's reset).
// A destroy function that brings another instance into being registers it
// again; destroyAll() repeats until nothing is left, so the program ends up
// as if freshly started. Adding a function that is already registered does
// nothing (it keeps its place).
//
// Thread-safe: workers may create the main-thread queue. destroyAll() runs
// on the main thread with no worker of ours left running outside the
// instances it destroys.
namespace engine {

class SingletonRegistry {
public:
    enum class Stage { Scenes, Services, Last };

    static void add(void (*destroy)(), Stage stage = Stage::Services);
    static void destroyAll();
};

}  // namespace engine
