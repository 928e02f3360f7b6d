#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/model/LoaderType.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace varmo {

// The global loader overlay: a full-screen blocker that takes every tap while some work runs, either darkened
// or invisible, with a ring in the middle that spins and grows and shrinks while it is shown. It lives on
// the application singleton's object, so it survives scene loads; the facade's ShowLoader drives it.
class LoaderCircleAnimation : public engine::Behaviour {
public:
    static constexpr engine::Color DarkenedColor{0.0f, 0.0f, 0.0f, 0.8f};
    static constexpr engine::Color TransparentColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Degrees per second, clockwise.
    static constexpr float RotationSpeed = -200.0f;

    // background: the full-screen image of the overlay's object; circle: the radial-fill ring.
    LoaderCircleAnimation(engine::GameObject& owner, engine::Image& background, engine::Image& circle);

    // Builds a hidden overlay over the whole parent (a canvas or a full-screen object).
    static LoaderCircleAnimation& Create(engine::GameObject& parent);

    // Shows or hides the overlay; the style sets the shade's colour (an unknown style leaves it).
    void SetLoader(bool isActive, LoaderType type);
    bool IsShown() const;

    engine::Image* background() const { return _background.Get(); }
    engine::Image* circle() const { return _circle.Get(); }
    int direction() const { return _direction; }

    void Update() override;

private:
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _circle;
    int _direction = 1;
};

} // namespace varmo
