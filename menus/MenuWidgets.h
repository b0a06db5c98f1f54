#pragma once
// MenuWidgets: the pieces every menu screen is built from - buttons that act
// on release, the touch-claiming backdrop, the close button - so the screens
// look and answer alike.
//
// Each adds what it makes as a child of the node given (owned by the tree
// from then on) and returns it, or returns null and adds nothing when its
// picture cannot be loaded. Main thread only.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "toolkit/SoundWrapper.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

namespace MenuWidgets {

inline constexpr const char* kMenuFolder = "res/Stage/GUI/Menu/";
inline constexpr const char* kOkSound = SoundWrapper::kOkSound;
inline constexpr const char* kCancelSound = SoundWrapper::kCancelSound;
inline constexpr const char* kCloseImage = "res/Stage/GUI/btn_back.png";

// An image button placed by its anchor; `action` runs when a touch is
// released over it ("ended"), never on the press.
engine::Button* addButton(engine::Node* parent, const std::string& image, engine::Vec2 anchor,
                          engine::Vec2 position, std::function<void()> action);

// Makes the node claim and swallow every touch offered to it, so nothing
// beneath it reacts.
void claimAllTouches(engine::Node* node);

// The menu backdrop picture at the origin, claiming every touch.
engine::Sprite* addTouchClaimingBackground(engine::Node* screen);

// The back button at (20, 20): it plays "Cancel" and removes the screen from
// its parent.
engine::Button* addCloseButton(engine::Node* screen);

// The "opened/total" count of an album on its label background, the label
// anchored middle-left at (0, top - 70) of the screen. Without the
// background the count is left out.
engine::Sprite* addCountLabel(engine::Node* screen, const std::string& background, int opened, int total);

}  // namespace MenuWidgets
