package org.velmira.test;

// A host whose methods have the right names but the wrong signatures, or
// throw: the game must find none of the first and survive the second.
public class WrongActivity {
    public static int calls = 0;

    public static void tweet(String text) { calls++; }
    public static void openURL(String url, boolean external) { calls++; }
    public static void setVisibleFooterAd(int visible) { calls++; }
    public static int isMaioReady() { calls++; return 1; }

    public static void showInterstitialAd() {
        calls++;
        throw new IllegalStateException("no interstitial");
    }

    public static boolean showMaioMovieAd() {
        calls++;
        throw new IllegalStateException("no video");
    }
}
