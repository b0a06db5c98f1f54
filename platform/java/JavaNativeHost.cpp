/*
 * Forwards the game's requests to static methods of the activity class. Each public method gives
 * callStatic a name, a JNI signature and a lambda that makes the actual call. callStatic finds the
 * environment, the class and the method in that order, stops at the first one missing, and clears
 * exceptions after each step. The void requests ignore its answer; the two boolean ones return it.
 */
#include "platform/java/JavaNativeHost.h"

#include "platform/java/JavaStrings.h"

namespace {

JNIEnv* envOfThisThread(JavaVM* vm) {
    void* env = nullptr;
    // GetEnv only asks; it does not attach the thread, so an unattached one ends up with null
    // here.
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// A Java exception left pending would make every later JNI call undefined.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// A local reference released when the call is over.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    ~LocalRef() {
        if (object_) env_->DeleteLocalRef(object_);
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    [[nodiscard]] jobject get() const { return object_; }

private:
    JNIEnv* env_;
    jobject object_;
};

}  // namespace

JavaNativeHost::JavaNativeHost(JavaVM* vm, std::string activityClass)
    : vm_(vm), activityClass_(std::move(activityClass)) {}

// Name and signature must both fit the Java method, as overloads differ only in the signature.
// False also results when the lambda answers false or Java throws.
template <typename Call>
bool JavaNativeHost::callStatic(const char* name, const char* signature, Call call) {
    JNIEnv* env = envOfThisThread(vm_);
    if (!env) return false;
    // Held until callStatic returns, so the class reference outlives the lambda that uses it.
    const LocalRef type(env, env->FindClass(activityClass_.c_str()));
    if (clearException(env) || !type.get()) return false;
    const auto activity = static_cast<jclass>(type.get());
    const jmethodID method = env->GetStaticMethodID(activity, name, signature);
    if (clearException(env) || !method) return false;
    const bool answered = call(env, activity, method);
    // The exception check comes first so that it runs even when the answer is false; a result
    // returned alongside an exception counts for nothing.
    return !clearException(env) && answered;
}

void JavaNativeHost::tweet(const std::string& text, const std::string& imagePath) {
    callStatic("tweet", "(Ljava/lang/String;Ljava/lang/String;)V",
               [&](JNIEnv* env, jclass type, jmethodID method) {
                   const LocalRef javaText(env, JavaStrings::toJava(env, text));
                   const LocalRef javaPath(env, JavaStrings::toJava(env, imagePath));
                   if (!javaText.get() || !javaPath.get()) return false;
                   // These arguments are variadic, so the compiler cannot check them against the
                   // signature string; number, order and types have to be kept in step by hand.
                   env->CallStaticVoidMethod(type, method, javaText.get(), javaPath.get());
                   return true;
               });
}

void JavaNativeHost::openURL(const std::string& url) {
    if (!isOpenableUrl(url)) return;
    callStatic("openURL", "(Ljava/lang/String;)V", [&](JNIEnv* env, jclass type, jmethodID method) {
        const LocalRef javaUrl(env, JavaStrings::toJava(env, url));
        // The exception left by a failed conversion is cleared by callStatic after this return.
        if (!javaUrl.get()) return false;
        env->CallStaticVoidMethod(type, method, javaUrl.get());
        return true;
    });
}

void JavaNativeHost::setVisibleFooterAd(bool visible) {
    callStatic("setVisibleFooterAd", "(Z)V", [&](JNIEnv* env, jclass type, jmethodID method) {
        env->CallStaticVoidMethod(type, method, jboolean(visible ? JNI_TRUE : JNI_FALSE));
        return true;
    });
}

void JavaNativeHost::showInterstitialAd() {
    callStatic("showInterstitialAd", "()V", [](JNIEnv* env, jclass type, jmethodID method) {
        env->CallStaticVoidMethod(type, method);
        return true;
    });
}

bool JavaNativeHost::isMaioReady() {
    return callStatic("isMaioReady", "()Z", [](JNIEnv* env, jclass type, jmethodID method) {
        return env->CallStaticBooleanMethod(type, method) == JNI_TRUE;
    });
}

bool JavaNativeHost::showMaioMovieAd() {
    return callStatic("showMaioMovieAd", "()Z", [](JNIEnv* env, jclass type, jmethodID method) {
        return env->CallStaticBooleanMethod(type, method) == JNI_TRUE;
    });
}
