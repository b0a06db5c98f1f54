#pragma once
// LayerMakers: the one place where the program fills in what a lower layer
// declared and cannot make itself - the story scene and the top menu that the
// stage opens (UpperScreens), and the title screen the menus go back to
// (TitleScreenMaker).
//
// install() is called once at start-up, before the first scene runs; calling
// it again changes nothing. A test that plays the game calls it too. Main
// thread only.
class LayerMakers {
public:
    static void install();
};
