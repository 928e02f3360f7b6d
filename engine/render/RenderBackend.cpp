/*
 * Presents only when RenderFrame returns true, and a screenshot goes through the same step before
 * it is saved.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

void RenderBackend::Render(Application&) {
    if (_scene.RenderFrame()) {
        Present();
    }
}

void RenderBackend::SaveScreenshot(const std::string& path) {
    if (_scene.RenderFrame()) {
        Present();
    }
    _scene.GetRenderer().SavePng(path);
}

} // namespace engine
