#include "bridge/NativeBridge.h"

void NativeBridge::showInterstitialAd() {}
