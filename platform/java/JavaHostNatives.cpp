/*
 * Carries the activity's reports from Java to the game's listener. registerNatives binds the
 * functions once; from then on each call from Java turns its arguments into C++ values and hands a
 * closure to deliver. The closure waits in the main-thread queue, and the listener is called when
 * it runs, so Java never waits for the game's reaction.
 */
#include "platform/java/JavaHostNatives.h"

#include <functional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "platform/NativeHost.h"
#include "platform/NativeHostListener.h"
#include "platform/java/JavaStrings.h"

namespace {

// The listener is looked up when the report is delivered, so one that left
// meanwhile is not called.
void deliver(std::function<void(NativeHostListener&)> report) {
    // The report is moved into the queued task because the parameter itself is gone once deliver
    // returns.
    engine::MainThreadQueue::getInstance().post([report = std::move(report)] {
        if (NativeHostListener* listener = NativeHost::getInstance().getListener()) report(*listener);
    });
}

void JNICALL setMaioMovieAdReady(JNIEnv*, jclass, jboolean ready) {
    deliver(
        [ready = ready == JNI_TRUE](NativeHostListener& listener) { listener.onMaioMovieAdReady(ready); });
}

void JNICALL movieAdClosed(JNIEnv*, jclass) {
    deliver([](NativeHostListener& listener) { listener.onMovieAdClosed(); });
}

void JNICALL maioMovieAdFailed(JNIEnv*, jclass, jboolean flag) {
    deliver([flag = flag == JNI_TRUE](NativeHostListener& listener) { listener.onMaioMovieAdFailed(flag); });
}

void JNICALL shareEnd(JNIEnv* env, jclass, jstring kind, jboolean success) {
    // The kind is converted while the capture is built, still inside Java's call: both the JNIEnv
    // and the local reference belong to this thread and this call, so neither may travel in the
    // task.
    deliver([kind = JavaStrings::fromJava(env, kind), success = success == JNI_TRUE](
                NativeHostListener& listener) { listener.onShareEnd(kind, success); });
}

}  // namespace

namespace JavaHostNatives {

// Each signature must match the C++ parameters after the environment and class:
// "(Ljava/lang/String;Z)V" stands for a jstring, a jboolean and no result.
bool registerNatives(JNIEnv* env, jclass activity) {
    // JNI's table takes non-const names; it never writes to them.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("bridgeSetMaioMovieAdReady"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(&setMaioMovieAdReady)},
        {const_cast<char*>("bridgeMovieAdClosed"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&movieAdClosed)},
        {const_cast<char*>("bridgeMaioMovieAdFailed"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(&maioMovieAdFailed)},
        {const_cast<char*>("bridgeShareEnd"), const_cast<char*>("(Ljava/lang/String;Z)V"),
         reinterpret_cast<void*>(&shareEnd)},
    };
    if (env->RegisterNatives(activity, methods, jint(std::size(methods))) == JNI_OK) return true;
    env->ExceptionClear();
    return false;
}

}  // namespace JavaHostNatives
