/*
 * Keeps a shared list of the enabled cameras and turns a camera's position and half height into a
 * mapping from world units to pixels. OnEnable appends and OnDisable removes, so a camera enabled
 * again goes behind the others. The point conversions build the mapping anew from the current
 * screen size.
 */
#include "engine/world/Camera.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Enabled cameras in the order they were enabled; each removes itself when disabled or destroyed.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

Camera* Camera::Main() {
    auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (halfHeight > 0.0f) {
        _orthographicSize = halfHeight;
    }
}

ScreenMapping Camera::Mapping(int screenWidth, int screenHeight) const {
    // A screen 720 high with a half height of 5 gives 72 pixels per unit.
    float scale = static_cast<float>(screenHeight) / (2.0f * _orthographicSize);
    Vector3 position = transform().Position();
    // Puts the camera's position at the screen's centre; y is added because screen y runs down.
    return {scale,
            {static_cast<float>(screenWidth) * 0.5f - position.x * scale,
             static_cast<float>(screenHeight) * 0.5f + position.y * scale}};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Application& application = Application::Current();
    return Mapping(application.ScreenWidth(), application.ScreenHeight()).ToScreen(world.XY());
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Application& application = Application::Current();
    return Mapping(application.ScreenWidth(), application.ScreenHeight()).ToUnits(screen);
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

} // namespace engine
