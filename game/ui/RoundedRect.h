#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "game/ui/Palette.h"

namespace varmo {

// An interface image drawn as a rounded rectangle: a fill (textured by the image's sprite when it has one),
// an optional border and an optional soft drop shadow, all with smoothed edges. Answer frames, the timer
// clock, the name field and the balance frames use it; the checkmarks of tabs are rounded rects that other
// code tints. The image's colour tints the fill and the border (not the shadow). A partial fill shows the
// part of the whole rounded shape that the fill amount keeps, as a progress bar would. Taps land only inside
// the rounded shape. The mesh is built once per change of a setting or of the rect.
class RoundedRect : public engine::Image {
public:
    enum class FillStyle {
        None = 0,
        HorizontalForward = 1,
        HorizontalBackwards = 2,
        VerticalForward = 3,
        VerticalBackwards = 4
    };

    // Defaults of a new rounded rect (DefaultValues puts these back).
    static constexpr engine::Color DefaultFillColor = engine::Color::White();
    static constexpr engine::Color DefaultBorderColor = engine::Color::Black();
    static constexpr engine::Color DefaultShadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    static constexpr float DefaultBorderThickness = 3.0f;
    static constexpr float DefaultRoundedValue = 10.0f;
    static constexpr float DefaultShadowBlur = 10.0f;
    static constexpr engine::Vector2 DefaultShadowOffset{5.0f, -5.0f};
    static constexpr float DefaultShadowScale = 10.0f;
    // The tints of a tab's mark, selected and not.
    static constexpr engine::Color SelectedMarkColor = Palette::Accent;
    static constexpr engine::Color UnselectedMarkColor{0.1f, 0.1f, 0.1f, 1.0f};

    using Image::Image;

    const engine::Color& fillColor() const { return _fillColor; }
    void SetFillColor(engine::Color color);
    const engine::Color& borderColor() const { return _borderColor; }
    void SetBorderColor(engine::Color color);
    const engine::Color& shadowColor() const { return _shadowColor; }
    void SetShadowColor(engine::Color color);
    // Used only while the border is on; negative values count as 0.
    float borderThickness() const { return _borderThickness; }
    void SetBorderThickness(float thickness);
    // The corner radius, at most half the shorter side when drawn and hit-tested.
    float roundedValue() const { return _roundedValue; }
    void SetRoundedValue(float radius);
    float shadowBlur() const { return _shadowBlur; }
    void SetShadowBlur(float blur);
    engine::Vector2 shadowOffset() const { return _shadowOffset; }
    void SetShadowOffset(engine::Vector2 offset);
    // How far the shadow reaches past the rect when manualShadowScale is on (else half the blur).
    float shadowScale() const { return _shadowScale; }
    void SetShadowScale(float scale);
    bool enableShadow() const { return _enableShadow; }
    void SetEnableShadow(bool enable);
    bool enableBorder() const { return _enableBorder; }
    void SetEnableBorder(bool enable);
    bool manualShadowScale() const { return _manualShadowScale; }
    void SetManualShadowScale(bool manual);
    // Whether the sprite textures the border too, not only the fill.
    bool applySpriteToBorder() const { return _applySpriteToBorder; }
    void SetApplySpriteToBorder(bool apply);
    // Which part of the rect the image's fill amount keeps.
    FillStyle fillStyle() const { return _fillStyle; }
    void SetFillStyle(FillStyle style);

    // Puts every setting above back to its default.
    void DefaultValues();

    // The rect cut to the fill style and the image's fill amount, in local space (around the pivot).
    engine::Rect FilledRect() const;
    // Whether a point in canvas units lies inside the rounded shape.
    bool IsRaycastLocationValid(engine::Vector2 canvasPoint) const;
    bool HitTest(engine::Vector2 canvasPoint) const override;

protected:
    void BuildMesh(engine::Mesh& mesh) override;

private:
    // The radius as drawn: the set value, kept between 0 and half the shorter side of the rect.
    float DrawnRadius(const engine::Rect& rect) const;
    // Half the blur, or the manual scale.
    float ShadowReach() const;
    template <class T> void Change(T& field, T value);

    engine::Color _fillColor = DefaultFillColor;
    engine::Color _borderColor = DefaultBorderColor;
    engine::Color _shadowColor = DefaultShadowColor;
    float _borderThickness = DefaultBorderThickness;
    float _roundedValue = DefaultRoundedValue;
    float _shadowBlur = DefaultShadowBlur;
    engine::Vector2 _shadowOffset = DefaultShadowOffset;
    float _shadowScale = DefaultShadowScale;
    bool _enableShadow = false;
    bool _enableBorder = true;
    bool _manualShadowScale = false;
    bool _applySpriteToBorder = false;
    FillStyle _fillStyle = FillStyle::None;
};

} // namespace varmo
