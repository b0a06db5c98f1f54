#pragma once
// QuietAlsa: keeps the ALSA library from printing to standard error.
//
// SDL's audio opens ALSA when no sound server runs; on a machine without a
// sound card ALSA then prints a screenful of "ALSA lib ..." lines before the
// open fails, although the program handles that failure itself (it plays
// silently). silenceAlsaErrors() installs an error handler that drops those
// lines; the failure still reaches SDL as a return value. Call it before
// SDL's audio starts; calling it again changes nothing. Main thread only.
namespace engine {

void silenceAlsaErrors();

}  // namespace engine
