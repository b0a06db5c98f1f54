#pragma once
// LayerMakers: the one place where the program fills in the calls a lower
// layer declared and cannot make itself (UpwardCalls, common/UpwardCalls.h):
// the stage in play the units see, the main scene the host's answers reach,
// the story scene, the top menu and the tutorial's talk that the stage
// opens, what a share earns, the title screen the menus go back to, and the
// reload of the item holdings after a save reset.
//
// install() is called once at launch, before the first scene runs; calling
// it again changes nothing. A reset of the singleton registry empties them
// all, so a test that plays the game calls it after each reset (the game
// fixture does). Main thread only.
class LayerMakers {
public:
    static void install();
};
