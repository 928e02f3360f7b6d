/*
 * Builds the mesh of a sprite or plain rectangle as one quad, nine slices, a cropped quad or a
 * radial fan. Setters only store state and mark it dirty; the work happens when the base class
 * calls BuildMesh, which settles the drawn rect and the texture rect and passes both to the
 * builder for the type. Each builder cuts the two rects in step, so the picture stays aligned with
 * its geometry. The sprite's size and borders also feed the layout sizes.
 */
#include "engine/ui/Image.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {
constexpr float pi = std::numbers::pi_v<float>;

// Angles run counterclockwise from the right side with y upwards, matching the cosine and sine in
// EdgePoint.
float StartAngle(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Bottom:
        return -0.5f * pi;
    case Image::FillOrigin::Right:
        return 0.0f;
    case Image::FillOrigin::Top:
        return 0.5f * pi;
    case Image::FillOrigin::Left:
        return pi;
    }
    return 0.0f;
}

// The point of the square [-1, 1]² in the direction of the angle, on the square's edge.
Vector2 EdgePoint(float angle) {
    Vector2 direction(std::cos(angle), std::sin(angle));
    // Dividing by the larger component stretches the unit direction to the square's edge: at 45
    // degrees (0.707, 0.707) becomes (1, 1).
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

float WrapAngle(float angle) {
    float wrapped = std::fmod(angle, 2.0f * pi);
    // std::fmod keeps the sign of its first argument, so -90 degrees needs a full turn added to
    // become 270.
    return wrapped < 0.0f ? wrapped + 2.0f * pi : wrapped;
}
} // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite != _sprite) {
        _sprite = std::move(sprite);
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void Image::SetType(Type type) {
    if (type != _type) {
        _type = type;
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve != _preserveAspect) {
        _preserveAspect = preserve;
        // Only DrawnRect reads this flag, not the natural sizes, so the layout stays valid.
        SetVerticesDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    // This runs even when the method is unchanged, so an origin must be set after the method or it
    // is lost.
    _fillOrigin = method == FillMethod::Horizontal ? FillOrigin::Left : FillOrigin::Bottom;
    SetVerticesDirty();
}

void Image::SetFillOrigin(FillOrigin origin) {
    if (origin != _fillOrigin) {
        _fillOrigin = origin;
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise != _fillClockwise) {
        _fillClockwise = clockwise;
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != _fillAmount) {
        _fillAmount = amount;
        SetVerticesDirty();
    }
}

Vector2 Image::SpriteSize() const {
    if (!_sprite) {
        return {};
    }
    // A sprite 64 pixels wide at 50 pixels per unit takes 128 canvas units.
    return _sprite->FullSize() * (referencePixelsPerUnit / _sprite->PixelsPerUnit());
}

LayoutSizes Image::MeasureWidth() {
    return NaturalSizes(Axis::Horizontal);
}

LayoutSizes Image::MeasureHeight(float) {
    return NaturalSizes(Axis::Vertical);
}

LayoutSizes Image::NaturalSizes(Axis axis) const {
    if (!_sprite) {
        return {};
    }
    SpriteBorder border = _sprite->Border();
    float borders = axis == Axis::Horizontal ? border.left + border.right : border.bottom + border.top;
    // A sliced image asks for at least its two borders, since BuildSliced has to squeeze them in
    // anything smaller. Borders of 10 and 10 pixels at 50 pixels per unit give 40.
    float minimum =
        _type == Type::Sliced ? borders * referencePixelsPerUnit / _sprite->PixelsPerUnit() : -1.0f;
    return {minimum, Along(SpriteSize(), axis), -1.0f};
}

Rect Image::DrawnRect() const {
    Rect drawn = rectTransform().rect();
    Vector2 spriteSize = SpriteSize();
    // The size checks also keep the ratios below from dividing by zero.
    if (!_preserveAspect || _type == Type::Sliced || spriteSize.x <= 0.0f || spriteSize.y <= 0.0f ||
        drawn.width <= 0.0f || drawn.height <= 0.0f) {
        return drawn;
    }
    float spriteRatio = spriteSize.x / spriteSize.y;
    Vector2 pivot = rectTransform().pivot();
    // The sprite is relatively wider than the rect, so the width binds. A 200 by 100 sprite in a
    // 100 by 100 rect becomes 50 high, and a pivot of 0.5 raises its bottom by 25.
    if (spriteRatio > drawn.width / drawn.height) {
        float height = drawn.width / spriteRatio;
        drawn.y += (drawn.height - height) * pivot.y;
        drawn.height = height;
    } else {
        float width = drawn.height * spriteRatio;
        drawn.x += (drawn.width - width) * pivot.x;
        drawn.width = width;
    }
    return drawn;
}

void Image::BuildMesh(Mesh& mesh) {
    // The aspect is fitted with the sprite's full size first; KeptPart is applied to the result.
    Rect drawn = _sprite ? _sprite->KeptPart(DrawnRect()) : DrawnRect();
    Rect uv = _sprite ? _sprite->UvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    mesh.UseTexture(_sprite ? &_sprite->GetTexture() : nullptr);
    switch (_type) {
    case Type::Simple:
        mesh.AddQuad(drawn, VertexColor(), uv);
        break;
    case Type::Sliced:
        BuildSliced(mesh, drawn, uv);
        break;
    case Type::Filled:
        BuildFilled(mesh, drawn, uv);
        break;
    }
}

void Image::BuildSliced(Mesh& mesh, Rect drawn, Rect uv) const {
    if (!_sprite || _sprite->Border().IsZero()) {
        mesh.AddQuad(drawn, VertexColor(), uv);
        return;
    }
    SpriteBorder border = _sprite->Border();
    // Borders are stored in sprite pixels. They are scaled to canvas units for positions here and
    // to texture fractions for the uvs below.
    float unitsPerPixel = referencePixelsPerUnit / _sprite->PixelsPerUnit();
    Vector2 low(border.left * unitsPerPixel, border.bottom * unitsPerPixel);
    Vector2 high(border.right * unitsPerPixel, border.top * unitsPerPixel);
    // Borders wider than the rect shrink together, so the corners still meet.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        float room = Along(drawn.Size(), axis);
        float needed = Along(low, axis) + Along(high, axis);
        if (needed > room && needed > 0.0f) {
            // Borders of 20 and 40 in a room of 30 get the factor 0.5 and become 10 and 20, which
            // leaves no middle slice.
            float factor = std::max(room, 0.0f) / needed;
            Along(low, axis) *= factor;
            Along(high, axis) *= factor;
        }
    }
    const Texture& texture = _sprite->GetTexture();
    Vector2 uvPerPixel(1.0f / static_cast<float>(texture.Width()),
                       1.0f / static_cast<float>(texture.Height()));
    float xs[4] = {drawn.x, drawn.x + low.x, drawn.XMax() - high.x, drawn.XMax()};
    float ys[4] = {drawn.y, drawn.y + low.y, drawn.YMax() - high.y, drawn.YMax()};
    // The uv cuts use the unshrunk borders, so squeezed corners show their whole picture instead
    // of being cropped.
    float us[4] = {uv.x, uv.x + border.left * uvPerPixel.x, uv.XMax() - border.right * uvPerPixel.x,
                   uv.XMax()};
    float vs[4] = {uv.y, uv.y + border.bottom * uvPerPixel.y, uv.YMax() - border.top * uvPerPixel.y,
                   uv.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect part(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
            // Slices vanish where a border is zero or the borders take up all the room.
            if (part.width <= 0.0f || part.height <= 0.0f) {
                continue;
            }
            Rect partUv(us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]);
            mesh.AddQuad(part, VertexColor(), partUv);
        }
    }
}

void Image::BuildFilled(Mesh& mesh, Rect drawn, Rect uv) const {
    // The mesh stays empty, and Populate then draws nothing.
    if (_fillAmount <= 0.0f) {
        return;
    }
    if (_fillMethod == FillMethod::Radial360) {
        BuildRadial(mesh, drawn, uv);
        return;
    }
    Axis axis = _fillMethod == FillMethod::Horizontal ? Axis::Horizontal : Axis::Vertical;
    // Any other origin counts as the near side, so a horizontal fill with origin Bottom starts
    // from the left.
    bool fromFar = _fillOrigin == FillOrigin::Right || _fillOrigin == FillOrigin::Top;
    Vector2 position = drawn.Min();
    Vector2 size = drawn.Size();
    Vector2 uvPosition = uv.Min();
    Vector2 uvSize = uv.Size();
    if (fromFar) {
        // An amount of 0.25 from the right of a rect 100 wide moves the start by 75 and leaves 25.
        // The uvs move by the same share, so the fill reveals the picture rather than squeezing
        // it.
        Along(position, axis) += Along(size, axis) * (1.0f - _fillAmount);
        Along(uvPosition, axis) += Along(uvSize, axis) * (1.0f - _fillAmount);
    }
    Along(size, axis) *= _fillAmount;
    Along(uvSize, axis) *= _fillAmount;
    mesh.AddQuad({position.x, position.y, size.x, size.y}, VertexColor(),
                 {uvPosition.x, uvPosition.y, uvSize.x, uvSize.y});
}

void Image::BuildRadial(Mesh& mesh, Rect drawn, Rect uv) const {
    if (_fillAmount >= 1.0f) {
        mesh.AddQuad(drawn, VertexColor(), uv);
        return;
    }
    float start = StartAngle(_fillOrigin);
    float sweep = _fillAmount * 2.0f * pi;
    float direction = _fillClockwise ? -1.0f : 1.0f;
    // The boundary of the swept part of the square: its two edge points and the corners between them.
    std::vector<float> turns{0.0f};
    for (int corner = 0; corner < 4; ++corner) {
        float cornerAngle = (0.25f + 0.5f * static_cast<float>(corner)) * pi;
        // The turn is how far the sweep travels from its start to this corner, from 0 up to a full
        // circle. Clockwise from the bottom, the lower-left corner at 225 degrees comes at 45. An
        // amount of 0.25 sweeps 90 degrees, so turns ends up as 0, 45 and 90.
        float turn = WrapAngle((cornerAngle - start) * direction);
        if (turn > 0.0f && turn < sweep) {
            turns.push_back(turn);
        }
    }
    // Corners are visited in fixed angular order, not sweep order, and the fan needs its edge
    // points in sequence. The sweep's end can follow unsorted because every kept turn is smaller.
    std::sort(turns.begin(), turns.end());
    turns.push_back(sweep);

    Vector2 centre = drawn.Center();
    Vector2 half = drawn.Size() * 0.5f;
    Vector2 uvCentre = uv.Center();
    Vector2 uvHalf = uv.Size() * 0.5f;
    Color color = VertexColor();
    int middle = mesh.AddVertex(centre, color, uvCentre);
    int previous = -1;
    for (float turn : turns) {
        Vector2 edge = EdgePoint(start + direction * turn);
        // The same edge point scales both half sizes, which stretches the square's sweep to the
        // rect's proportions and keeps the texture in place.
        int vertex = mesh.AddVertex(centre + Vector2::Scale(edge, half), color,
                                    uvCentre + Vector2::Scale(edge, uvHalf));
        // The first edge point has no predecessor; each later one closes a triangle with the
        // centre.
        if (previous >= 0) {
            mesh.AddTriangle(middle, previous, vertex);
        }
        previous = vertex;
    }
}

} // namespace engine
