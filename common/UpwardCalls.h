#pragma once
// UpwardCalls<Calls>: the one form in which a lower layer of the game calls
// a higher one it cannot include.
//
// The lower layer declares Calls, a plain struct of std::function members,
// each named for what it does and allowed to be empty; its own helpers say
// what an empty member gives (nothing made, nothing done, the empty stage).
// The program fills every such struct once, at launch, in one place
// (app/LayerMakers.cpp); a test of a lower layer may install fakes of its
// own the same way. The singleton registry empties each installed struct
// again in its last round (after the scenes have ended, so their cleanup
// still reaches what they call), so a reset leaves every call empty and a
// test that plays the game installs the program's calls with the one call
// the launch makes (LayerMakers::install). Main thread only.
//
// The calls in use: StageViewCalls (units -> stage), MainSceneCalls and
// ShareHooks (bridge -> stage), UpperScreens (stage -> scenario and menus),
// TitleScreenMaker (menus -> app), ItemHoldingsHook (common -> stage) and
// FirstSceneMaker (the launch's first scene, chosen from the command line).
#include <utility>

#include "engine/base/SingletonRegistry.h"

template <class Calls>
class UpwardCalls {
public:
    // Replaces the installed calls; installing an empty Calls{} removes them.
    static void install(Calls calls) {
        slot() = std::move(calls);
        engine::SingletonRegistry::add(&reset, engine::SingletonRegistry::Stage::Last);
    }
    // The installed calls; every member empty before install and after a reset.
    [[nodiscard]] static const Calls& get() { return slot(); }

private:
    static Calls& slot() {
        static Calls calls;
        return calls;
    }
    static void reset() { slot() = Calls{}; }
};
