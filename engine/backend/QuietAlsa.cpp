#include "backend/QuietAlsa.h"

#include <alsa/asoundlib.h>

namespace engine {
namespace {

// Every ALSA error is also returned to its caller (SDL), which decides.
void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaErrors() {
    snd_lib_error_set_handler(dropAlsaError);
}

}  // namespace engine
