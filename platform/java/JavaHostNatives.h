#pragma once
// JavaHostNatives: the activity's native methods - bridgeSetMaioMovieAdReady
// (boolean), bridgeMovieAdClosed (), bridgeMaioMovieAdFailed (boolean) and
// bridgeShareEnd (String kind, boolean success) - bound to C++ functions.
//
// Each converts its arguments (the kind to UTF-8) and posts the report to
// the main-thread queue, whichever thread Java calls from, so the game hears
// it on its main thread in a later frame; the installed host's listener at
// that moment is called (NativeHostListener), and with none nothing happens.
#include <jni.h>

namespace JavaHostNatives {

// Binds the four methods on the activity class (RegisterNatives); false,
// with the exception cleared, when the class lacks one of them.
bool registerNatives(JNIEnv* env, jclass activity);

}  // namespace JavaHostNatives
