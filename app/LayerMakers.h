#pragma once
// LayerMakers: the one place where the program fills in what a lower layer
// declared and cannot make itself - the story scene, the top menu and the
// tutorial's talk that the stage opens (UpperScreens), the title screen the
// menus go back to (TitleScreenMaker), and the reload of the item holdings
// after a save reset (ItemHoldingsHook).
//
// install() is called once at start-up, before the first scene runs; calling
// it again changes nothing. A test that plays the game calls it too. Main
// thread only.
class LayerMakers {
public:
    static void install();
};
