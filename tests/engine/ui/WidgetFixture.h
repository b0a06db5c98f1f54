#pragma once
// Shared pieces of the widget tests: picture files in the harness's writable
// folder, a trace of a widget's touch events, and a listener behind
// everything that tells whether a touch got through.
#include <string>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/media/Image.h"
#include "engine/media/ImageCodec.h"
#include "engine/ui/Widget.h"
#include "tests/support/Harness.h"

namespace widget_test {

// Writes a w x h PNG of one colour to the writable folder (found through the
// search paths) and returns its name.
inline std::string writePicture(testing_support::Harness& harness, const std::string& name, int w, int h,
                                engine::Color4B color = {200, 100, 50, 255}) {
    engine::image_codec::savePng(engine::Image(w, h, color), harness.writablePath() + "/" + name);
    return name;
}

inline const char* eventName(engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::BEGAN:
            return "BEGAN";
        case engine::TouchEventType::MOVED:
            return "MOVED";
        case engine::TouchEventType::ENDED:
            return "ENDED";
        case engine::TouchEventType::CANCELED:
            return "CANCELED";
    }
    return "?";
}

// Appends "BEGAN", "MOVED", ..., and "click" to `trace`, space separated.
inline void traceEvents(engine::Widget* widget, std::string& trace) {
    auto add = [&trace](const std::string& word) { trace += (trace.empty() ? "" : " ") + word; };
    widget->addTouchEventListener([add](engine::Ref*, engine::TouchEventType type) { add(eventName(type)); });
    widget->addClickEventListener([add](engine::Ref*) { add("click"); });
}

// A listener on the scene itself (behind all its children) that claims every
// touch and counts the presses that reach it.
inline int* countTouchesBehind(engine::Node* scene) {
    static int count;
    count = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*) {
        ++count;
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene);
    return &count;
}

}  // namespace widget_test
