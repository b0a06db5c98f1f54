#pragma once
// TalkScript: what a stage screen needs of a scenario talk played over it -
// its root layer, its active flag and its frame step. The tutorial drives
// its talk through it; the interpreter itself lives in the layer above the
// stage, which implements this and hands one out through UpperScreens.
//
// Owned by the screen that asked for it. The root layer is null when the
// talk's file was rejected; such a talk builds nothing, is never active on
// its own and its update does nothing. The talk clears its active flag
// itself at a pause; the owner sets it to let the talk go on. Main thread
// only.
namespace engine {
class LayerColor;
}

class TalkScript {
public:
    virtual ~TalkScript() = default;

    // Null when the file was rejected; the owner adds it to itself.
    [[nodiscard]] virtual engine::LayerColor* getRootLayer() const = 0;
    // While inactive neither taps nor delays advance the talk (and it takes no tap).
    virtual void setActive(bool active) = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    // Every frame.
    virtual void update(float dt) = 0;
};
