package org.velmira.app;

import java.util.ArrayList;
import java.util.List;

// Stands in for the phone's host activity: its static methods record how the
// game called them, and its native methods are the game's.
public class VelmiraActivity {
    public static final List<String> calls = new ArrayList<>();
    public static final List<String> strings = new ArrayList<>();
    public static boolean maioReady = false;
    public static boolean maioStarts = false;

    public static void tweet(String text, String imagePath) {
        calls.add("tweet");
        strings.add(text);
        strings.add(imagePath);
    }

    public static void openURL(String url) {
        calls.add("openURL");
        strings.add(url);
    }

    public static void setVisibleFooterAd(boolean visible) {
        calls.add("setVisibleFooterAd(" + visible + ")");
    }

    public static void showInterstitialAd() {
        calls.add("showInterstitialAd");
    }

    public static boolean isMaioReady() {
        calls.add("isMaioReady");
        return maioReady;
    }

    public static boolean showMaioMovieAd() {
        calls.add("showMaioMovieAd");
        return maioStarts;
    }

    public static native void bridgeSetMaioMovieAdReady(boolean ready);
    public static native void bridgeMovieAdClosed();
    public static native void bridgeMaioMovieAdFailed(boolean flag);
    public static native void bridgeShareEnd(String kind, boolean success);

    // The kind a post reports: kana, an emoji and a kanji outside the basic
    // plane, written as UTF-16 so the Java compiler's reading cannot differ.
    public static final String SHARED_KIND = "\u30c4\u30a4\u30fc\u30c8\uD83D\uDE00\uD842\uDFB7";

    // Reports as the host does, from a thread of its own, and waits for it.
    public static void reportFromAnotherThread() throws InterruptedException {
        final String kind = SHARED_KIND;
        Thread reporter = new Thread(() -> {
            bridgeSetMaioMovieAdReady(true);
            bridgeMovieAdClosed();
            bridgeMaioMovieAdFailed(true);
            bridgeShareEnd(kind, true);
        });
        reporter.start();
        reporter.join();
    }

    public static void clear() {
        calls.clear();
        strings.clear();
    }

    public static int callCount() {
        return calls.size();
    }

    public static String call(int index) {
        return calls.get(index);
    }

    public static String string(int index) {
        return strings.get(index);
    }

    // The code points of a recorded string as "U+XXXX" words, so the test
    // sees what Java holds rather than a conversion back.
    public static String codePoints(int index) {
        StringBuilder out = new StringBuilder();
        strings.get(index).codePoints().forEach(c -> {
            if (out.length() > 0) out.append(' ');
            out.append(String.format("U+%04X", c));
        });
        return out.toString();
    }
}
