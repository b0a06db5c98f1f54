#pragma once
// JavaNativeHost: the host activity on a phone, reached through JNI.
//
// Each call looks the activity class's static method up by its name and
// signature at the moment it is made (the activity may load later than the
// game, and a build without some ad network lacks its method), passes string
// arguments as new Java strings and drops every local reference afterwards.
// A method that cannot be found, or that throws, does nothing: its exception
// is cleared and a boolean answer counts as false. openURL refuses anything
// isOpenableUrl refuses before Java hears of it.
//
// The host's answers come back through the activity's four native methods,
// which registerNatives binds (JavaHostNatives); they reach the listener on
// the main thread. The JavaVM is not owned; it must outlive the host. Calls
// are made on the main thread, which must be attached to the JVM (a thread
// that is not does nothing).
#include <jni.h>

#include <string>

#include "platform/NativeHost.h"

class JavaNativeHost : public NativeHost {
public:
    // The activity class, in JNI's slash form.
    static constexpr const char* kActivityClass = "org/velmira/app/VelmiraActivity";

    explicit JavaNativeHost(JavaVM* vm, std::string activityClass = kActivityClass);

    void tweet(const std::string& text, const std::string& imagePath) override;
    void openURL(const std::string& url) override;
    void setVisibleFooterAd(bool visible) override;
    void showInterstitialAd() override;
    [[nodiscard]] bool isMaioReady() override;
    bool showMaioMovieAd() override;

private:
    // Calls the static method with `call(env, class, method)`; false when the
    // thread has no JNI environment or the method is missing.
    template <typename Call>
    bool callStatic(const char* name, const char* signature, Call call);

    JavaVM* vm_;
    std::string activityClass_;
};
