#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/ScreenMapping.h"

namespace engine {

// The orthographic view of the world that the frame shows under the interface: centred on its object's
// position, OrthographicSize() world units from the centre to the top edge, the width following the screen's
// aspect. Its background colour fills the frame first.
class Camera : public Behaviour {
public:
    using Behaviour::Behaviour;

    // The first enabled camera, or null; the world is drawn through it.
    static Camera* Main();

    float orthographicSize() const { return _orthographicSize; }
    // Half the visible height in world units; 0 or less is refused (keeps the old size).
    void SetOrthographicSize(float halfHeight);
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // World units to pixels of a screen of this size (y down).
    ScreenMapping Mapping(int screenWidth, int screenHeight) const;
    // On the running application's screen.
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize = 5.0f;
    Color _backgroundColor = Color(0.19f, 0.30f, 0.47f);
};

} // namespace engine
