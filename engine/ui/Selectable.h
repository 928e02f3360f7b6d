#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace engine {

class Graphic;

// The base of the controls (button, toggle, slider, input field): whether it takes input, and the look of
// its target graphic in the normal, pressed and disabled states, as a tint faded in over a short time. A
// control takes input when it is interactable, active and enabled, and every canvas group above it allows
// interaction. The target graphic defaults to the graphic on the control's own object.
class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    // The state tints and how fast the look changes between them (unscaled seconds).
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.784f, 0.784f, 0.784f, 1.0f};
        Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
        double fadeDuration = 0.1;
    };

    using Behaviour::Behaviour;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Whether the control takes input now (see the class comment).
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // Re-reads the state and shows its look (canvas groups call it when they change).
    void RefreshState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color StateColor() const;
    void ShowState(bool instant);

    bool _interactable = true;
    bool _pressed = false;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    Color _shownColor = Color::White();
    TweenHandle _fade;
};

} // namespace engine
