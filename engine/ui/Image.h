#pragma once

#include "engine/ui/Axis.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Sprite;

// A picture on the interface: a sprite tinted by the graphic's colour, drawn whole (simple), 9-sliced with
// its border kept unscaled (sliced), or in part (filled): a fill amount from 0 to 1 shown from one side
// horizontally or vertically, or as a sweep around the centre (radial), clockwise or not, starting from the
// origin side. The radial sweep is even in the rect's own proportions: an eighth reaches a corner. Without a
// sprite it is a plain rectangle of its colour; with a clear colour, an invisible tap zone. One sprite pixel
// is one canvas unit at 100 pixels per unit. Its natural size for layout is the sprite's.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills start Left or Right, vertical ones Bottom or Top, radial ones from any side.
    enum class FillOrigin { Bottom, Right, Top, Left };

    static constexpr float referencePixelsPerUnit = 100.0f;

    using Graphic::Graphic;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return _type; }
    void SetType(Type type);
    // Keeps the sprite's proportions inside the rect (simple and filled), placed by the pivot.
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);

    FillMethod fillMethod() const { return _fillMethod; }
    // Also resets the origin to the method's first: Left for horizontal, Bottom for the others.
    void SetFillMethod(FillMethod method);
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);
    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);

    // The sprite's size in canvas units; (0, 0) without a sprite.
    Vector2 SpriteSize() const;

    LayoutSizes MeasureWidth() override;
    LayoutSizes MeasureHeight(float width) override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    LayoutSizes NaturalSizes(Axis axis) const;
    // The rect less what preserving the aspect takes off.
    Rect DrawnRect() const;
    void BuildSliced(Mesh& mesh, Rect drawn, Rect uv) const;
    void BuildFilled(Mesh& mesh, Rect drawn, Rect uv) const;
    void BuildRadial(Mesh& mesh, Rect drawn, Rect uv) const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    FillMethod _fillMethod = FillMethod::Radial360;
    FillOrigin _fillOrigin = FillOrigin::Bottom;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
};

} // namespace engine
