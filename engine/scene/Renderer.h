#pragma once
// Renderer: what the scene graph draws into. The backend implements it over
// the window's renderer (or an off-screen target); nodes call it from draw().
// Frames are bracketed by beginFrame() and endFrame(); commands between them
// may be queued and sorted by global z-order (stable) before they reach the
// screen.
namespace engine {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
