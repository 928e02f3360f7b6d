#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// The backend of tests, CI and --headless runs: no window and no input of its own (tests queue input on the
// application), a frame of a settable size drawn by the same software renderer the window uses, so its
// screenshots show what a player would see. Nobody looks at a headless frame until a screenshot is asked for,
// so it draws only then: a software fill of a full portrait screen costs tens of milliseconds.
class HeadlessBackend : public RenderBackend {
public:
    static constexpr int defaultWidth = 1080;
    static constexpr int defaultHeight = 1920;

    explicit HeadlessBackend(int width = defaultWidth, int height = defaultHeight);

    // Changes the screen size from the next frame on.
    void SetSize(int width, int height) { _scene.Resize(width, height); }

    // Tells the application the screen size.
    void PollInput(Application& application) override;
    void Render(Application& application) override;
};

} // namespace engine
