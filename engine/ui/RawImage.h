#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Texture;

// A whole texture (or the part of it given by a uv rectangle) stretched over the rect, tinted by the
// graphic's colour: for pictures made at run time, such as a QR code. Without a texture it draws nothing.
class RawImage : public Graphic {
public:
    using Graphic::Graphic;

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // In texture coordinates ([0, 1], v up).
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect uv);

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
