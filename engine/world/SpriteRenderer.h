#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace engine {

class DrawList;
class Sprite;

// Shows a sprite in the world at its object's transform: sized by the sprite's pixels per unit, placed by its
// pivot, tinted, optionally mirrored, and layered by sorting order (higher draws on top; equal orders keep
// the order in which the renderers were enabled).
class SpriteRenderer : public Behaviour {
public:
    using Behaviour::Behaviour;

    // Every enabled sprite renderer, back to front, into a list the caller reuses from frame to frame.
    static void CollectInDrawOrder(std::vector<SpriteRenderer*>& ordered);

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    // Adds the sprite's quad in world units; nothing without a sprite.
    void Populate(DrawList& list) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color = Color::White();
    int _sortingOrder = 0;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace engine
