// Drives the JNI host against a real JVM: the activity's stand-in
// (org.velmira.app.VelmiraActivity) records how it was called, and its
// native methods are bound to the game's.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "platform/NativeHostListener.h"
#include "platform/java/JavaHostNatives.h"
#include "platform/java/JavaNativeHost.h"
#include "platform/java/JavaStrings.h"

namespace {

// A process can start one JVM only; it lives until the process ends.
JavaVM* startedVm() {
    // The lambda runs on the first call only. Later calls get the same pointer, and a failed start
    // stays null without a second try.
    static JavaVM* vm = [] {
        // The option stores a bare pointer to these characters, so the string has to live until
        // the JVM has been created.
        std::string classPath = std::string("-Djava.class.path=") + VELMIRA_JAVA_TEST_CLASSES;
        // -Xrs cuts down the JVM's own use of operating system signals, leaving more of them to
        // the test process.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = jint(std::size(options));
        args.options = options;
        // An option the JVM doesn't know makes the start fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* started = nullptr;
        JNIEnv* env = nullptr;
        // The thread that creates the JVM is attached to it, which is why SetUp can use GetEnv
        // without attaching first.
        if (JNI_CreateJavaVM(&started, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        return started;
    }();
    return vm;
}

// Turns each callback into a short text, such as "ready(1)", and notes the thread it ran on, so a
// test can compare content, order and thread afterwards.
class RecordingListener : public NativeHostListener {
public:
    void onMaioMovieAdReady(bool ready) override {
        record(std::string("ready(") + (ready ? "1" : "0") + ")");
    }
    void onMovieAdClosed() override { record("closed"); }
    // The flag is left out of the text, so "failed" stands for either value.
    void onMaioMovieAdFailed(bool) override { record("failed"); }
    void onShareEnd(const std::string& kind, bool success) override {
        record("shareEnd(" + kind + "," + (success ? "1" : "0") + ")");
    }

    std::vector<std::string> reports;
    std::vector<std::thread::id> threads;

private:
    // Text and thread id are added together, so entry i of one vector belongs to entry i of the
    // other.
    void record(std::string report) {
        reports.push_back(std::move(report));
        threads.push_back(std::this_thread::get_id());
    }
};

class JavaHost : public ::testing::Test {
protected:
    void SetUp() override {
        vm = startedVm();
        ASSERT_NE(vm, nullptr) << "the JVM did not start";
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        activity = env->FindClass(JavaNativeHost::kActivityClass);
        ASSERT_NE(activity, nullptr);
        // The activity keeps its records in static members and the JVM outlives each test, so
        // calls and flags from the test before would show up here.
        callStatic("clear");
        setStaticBool("maioReady", false);
        setStaticBool("maioStarts", false);
    }

    void TearDown() override {
        // An installed host and the queue are process-wide, so both go before the next test
        // starts.
        NativeHost::destroyInstance();
        engine::MainThreadQueue::destroyInstance();
        // TearDown also runs when SetUp stopped early. The env may then be null, and this check
        // keeps it from being used.
        if (activity) env->DeleteLocalRef(activity);
    }

    // Fits only static methods without arguments or result. A pending Java exception would spoil
    // the JNI calls that follow, so it is checked for at once.
    void callStatic(const char* name) {
        env->CallStaticVoidMethod(activity, env->GetStaticMethodID(activity, name, "()V"));
        ASSERT_FALSE(env->ExceptionCheck());
    }

    void setStaticBool(const char* name, bool value) {
        env->SetStaticBooleanField(activity, env->GetStaticFieldID(activity, name, "Z"), value);
    }

    // Reads back the activity's call log, oldest first, through its count and one lookup per
    // index.
    std::vector<std::string> calls() {
        std::vector<std::string> out;
        const jint count =
            env->CallStaticIntMethod(activity, env->GetStaticMethodID(activity, "callCount", "()I"));
        const jmethodID call = env->GetStaticMethodID(activity, "call", "(I)Ljava/lang/String;");
        for (jint i = 0; i < count; ++i) {
            auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, call, i));
            out.push_back(JavaStrings::fromJava(env, text));
            // Released on each pass so that local references don't pile up with the length of the
            // log; the text has already been copied out.
            env->DeleteLocalRef(text);
        }
        return out;
    }

    // The index counts text arguments over all calls, not the calls themselves. After openURL and
    // one tweet, 0 is the address, 1 the tweet's text and 2 its path.
    std::string recorded(const char* method, int index) {
        const jmethodID read = env->GetStaticMethodID(activity, method, "(I)Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, read, jint(index)));
        std::string out = JavaStrings::fromJava(env, text);
        env->DeleteLocalRef(text);
        return out;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // A local reference: valid on this thread only, and deleted in TearDown.
    jclass activity = nullptr;
};

TEST_F(JavaHost, EachCallReachesTheActivityMethodOfItsNameAndSignature) {
    JavaNativeHost host(vm);
    host.setVisibleFooterAd(true);
    host.setVisibleFooterAd(false);
    host.showInterstitialAd();
    host.openURL("https://example.com/help");
    host.tweet("text", "/data/tmp_share/share_1.jpg");
    EXPECT_FALSE(host.isMaioReady());
    EXPECT_FALSE(host.showMaioMovieAd());
    // The same two questions are asked again with the flags turned, which shows that the answers
    // come from Java and are not fixed.
    setStaticBool("maioReady", true);
    setStaticBool("maioStarts", true);
    EXPECT_TRUE(host.isMaioReady());
    EXPECT_TRUE(host.showMaioMovieAd());

    const std::vector<std::string> expected = {"setVisibleFooterAd(true)",
                                               "setVisibleFooterAd(false)",
                                               "showInterstitialAd",
                                               "openURL",
                                               "tweet",
                                               "isMaioReady",
                                               "showMaioMovieAd",
                                               "isMaioReady",
                                               "showMaioMovieAd"};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(recorded("string", 0), "https://example.com/help");
    EXPECT_EQ(recorded("string", 2), "/data/tmp_share/share_1.jpg");
}

TEST_F(JavaHost, TextOutsideTheBasicPlaneReachesJavaAsUtf16Pairs) {
    JavaNativeHost host(vm);
    // Hiragana, a kanji of the basic plane, an emoji and a kanji beyond it.
    host.tweet("ひよこ進化😀𠮷", "/p");
    // Java holds U+1F600 as the pair D83D DE00. Reading it back as one code point shows that the
    // pair arrived whole and in order.
    EXPECT_EQ(recorded("codePoints", 0), "U+3072 U+3088 U+3053 U+9032 U+5316 U+1F600 U+20BB7");
    // Bytes that are not UTF-8 arrive as replacement characters, not as
    // whatever modified UTF-8 would make of them.
    host.tweet(
        "a\xff"
        "b\xed\xa0\x80",
        "/p");
    // Index 2 is the second tweet's text, as each tweet records a text and a path. The byte ff
    // gives one replacement character. The bytes ed a0 80 would encode half a surrogate pair,
    // which UTF-8 forbids, and give one for each byte.
    EXPECT_EQ(recorded("codePoints", 2), "U+0061 U+FFFD U+0062 U+FFFD U+FFFD U+FFFD");
}

TEST_F(JavaHost, MissingOrMismatchedMethodsDoNothingAndLeaveNoException) {
    // The first class exists but its methods are missing, mismatched or throwing; the second can't
    // be found at all. Both must end in plain false answers.
    for (const char* type : {"org/velmira/test/WrongActivity", "org/velmira/test/NoSuchActivity"}) {
        SCOPED_TRACE(type);
        JavaNativeHost host(vm, type);
        host.tweet("text", "/p");
        host.openURL("https://example.com");
        host.setVisibleFooterAd(true);
        host.showInterstitialAd();
        EXPECT_FALSE(host.isMaioReady());
        EXPECT_FALSE(host.showMaioMovieAd());
        // A failed lookup raises a Java exception too, so the host has to clear it before it
        // returns.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    // Only the two methods that match and throw were ever entered.
    jclass wrong = env->FindClass("org/velmira/test/WrongActivity");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(env->GetStaticIntField(wrong, env->GetStaticFieldID(wrong, "calls", "I")), 2);
    env->DeleteLocalRef(wrong);
}

TEST_F(JavaHost, AnAddressTheHostMayNotOpenNeverReachesJava) {
    JavaNativeHost host(vm);
    // One address has a scheme that is refused, the other a space inside. Both are turned away
    // before any Java call, so the log stays empty.
    host.openURL("javascript:alert(1)");
    host.openURL("https://example.com/a b");
    EXPECT_TRUE(calls().empty());
}

TEST_F(JavaHost, ReportsFromAJavaThreadReachTheListenerOnTheMainThreadLater) {
    // Must come before the reports are sent: a Java native method that isn't bound throws when
    // called.
    ASSERT_TRUE(JavaHostNatives::registerNatives(env, activity));
    RecordingListener listener;
    auto host = std::make_unique<JavaNativeHost>(vm);
    host->setListener(&listener);
    // Ownership moves to NativeHost here and the local pointer is left empty, so the last line
    // reaches the host through getInstance.
    NativeHost::install(std::move(host));

    callStatic("reportFromAnotherThread");
    EXPECT_TRUE(listener.reports.empty()) << "a report ran on the host's thread";
    // The reports have only been queued so far; this runs them on the test's own thread, in the
    // order they were sent.
    engine::MainThreadQueue::getInstance().runPending();

    const std::vector<std::string> expected = {"ready(1)", "closed", "failed", "shareEnd(ツイート😀𠮷,1)"};
    EXPECT_EQ(listener.reports, expected);
    for (const std::thread::id thread : listener.threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // The host lives on until TearDown but the listener ends with this test, so the host must let
    // go of it first.
    NativeHost::getInstance().setListener(nullptr);
}

TEST_F(JavaHost, BindingNativesToAClassWithoutThemFailsCleanly) {
    jclass wrong = env->FindClass("org/velmira/test/WrongActivity");
    ASSERT_NE(wrong, nullptr);
    // The JVM raises an error when a class lacks a method to be bound. It must come back as false,
    // with no exception left pending.
    EXPECT_FALSE(JavaHostNatives::registerNatives(env, wrong));
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(wrong);
}

}  // namespace
