/*
 * Passes the stage's requests for screens and talks to the makers installed at launch, looking
 * them up at each call.
 */
#include "stage/UpperScreens.h"

namespace {

const UpperScreens& installed() {
    return UpwardCalls<UpperScreens>::get();
}

}  // namespace

engine::Scene* UpperScreens::makeStoryScene(const std::string& scriptPath, bool replay) {
    const UpperScreens& makers = installed();
    // Tested first, because calling an empty std::function throws; the caller gets null instead.
    return makers.storyScene ? makers.storyScene(scriptPath, replay) : nullptr;
}

engine::Node* UpperScreens::makeTopMenu() {
    const UpperScreens& makers = installed();
    return makers.topMenu ? makers.topMenu() : nullptr;
}

std::unique_ptr<TalkScript> UpperScreens::makeTalkScript(const std::string& scriptPath) {
    const UpperScreens& makers = installed();
    return makers.talkScript ? makers.talkScript(scriptPath) : nullptr;
}
