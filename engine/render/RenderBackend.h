#pragma once

#include "engine/core/Backend.h"
#include "engine/render/SceneRenderer.h"

#include <cstdint>
#include <string>

namespace engine {

// What the window and the headless backends share: a scene renderer the size of the screen that draws at the
// end of a frame only when the picture changed, and screenshots of the frame as PNG files.
class RenderBackend : public Backend {
public:
    void Render(Application& application) override;
    // Draws the present state if it changed since the last frame and writes it to a PNG file; throws
    // std::runtime_error when the file cannot be written.
    virtual void SaveScreenshot(const std::string& path);

    SceneRenderer& Scene() { return _scene; }
    int Width() const { return _scene.GetRenderer().Width(); }
    int Height() const { return _scene.GetRenderer().Height(); }

protected:
    RenderBackend(int width, int height) : _scene(width, height) {}
    // Shows a frame that was just drawn; the headless backend has nowhere to show it.
    virtual void Present() {}

    SceneRenderer _scene;
};

} // namespace engine
