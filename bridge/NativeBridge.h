#pragma once
// NativeBridge (minimal stand-in): only the call the units make. The full
// bridge to the host replaces this file.
class NativeBridge {
public:
    // Asks the host to show an interstitial ad (the stand-in does nothing).
    static void showInterstitialAd();
};
