/*
 * Keeps the enabled renderers in a shared list, hands them out sorted for drawing, and turns each
 * sprite into one textured quad. Populate works in the object's local space first, with the pivot
 * at the origin, and applies the transform last, so mirroring follows the object's rotation and
 * scale.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<SpriteRenderer*>& EnabledRenderers() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}
} // namespace

void SpriteRenderer::CollectInDrawOrder(std::vector<SpriteRenderer*>& ordered) {
    ordered.assign(EnabledRenderers().begin(), EnabledRenderers().end());
    // The sort must be stable, or equal orders could change places between frames and flicker.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SpriteRenderer* left, const SpriteRenderer* right) {
                         return left->_sortingOrder < right->_sortingOrder;
                     });
}

void SpriteRenderer::OnEnable() {
    EnabledRenderers().push_back(this);
}

void SpriteRenderer::OnDisable() {
    std::erase(EnabledRenderers(), this);
}

void SpriteRenderer::Populate(DrawList& list) const {
    if (!_sprite) {
        return;
    }
    Vector2 size = _sprite->WorldSize();
    Vector2 pivot = _sprite->Pivot();
    // The rectangle is set so that the pivot falls on 0,0: a size of 2 by 1 with pivot (0.5, 0)
    // spans x from -1 to 1.
    const Rect drawn = _sprite->KeptPart(Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y));
    float left = drawn.x;
    float bottom = drawn.y;
    float right = drawn.XMax();
    float top = drawn.YMax();
    Rect uv = _sprite->UvRect();
    // Mirroring is about the object's origin (the pivot): the outline is reflected and the picture reversed.
    if (_flipX) {
        // Swapping before negating keeps left below right: -0.5 to 1.5 becomes -1.5 to 0.5.
        std::swap(left, right);
        left = -left;
        right = -right;
        // Starting at the far edge with a negative width reads the picture backwards.
        uv = Rect(uv.XMax(), uv.y, -uv.width, uv.height);
    }
    if (_flipY) {
        std::swap(bottom, top);
        bottom = -bottom;
        top = -top;
        uv = Rect(uv.x, uv.YMax(), uv.width, -uv.height);
    }
    const Transform& placement = transform();
    const Vector2 corners[4] = {
        placement.TransformPoint({left, bottom}).XY(),
        placement.TransformPoint({right, bottom}).XY(),
        placement.TransformPoint({right, top}).XY(),
        placement.TransformPoint({left, top}).XY(),
    };
    list.AddQuad(&_sprite->GetTexture(), corners, _color, uv);
}

} // namespace engine
