/*
 * Passes the scene's size to the application whenever input is polled; the empty Render leaves
 * drawing to the inherited SaveScreenshot.
 */
#include "engine/render/HeadlessBackend.h"

#include "engine/core/Application.h"

namespace engine {

HeadlessBackend::HeadlessBackend(int width, int height) : RenderBackend(width, height) {}

void HeadlessBackend::PollInput(Application& application) {
    application.SetScreenSize(Width(), Height());
}

void HeadlessBackend::Render(Application&) {}

} // namespace engine
