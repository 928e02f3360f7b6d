/*
 * Draws one textured quad over the rect; the setters mark the vertices dirty only when a value
 * differs.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture != _texture) {
        _texture = std::move(texture);
        SetVerticesDirty();
    }
}

void RawImage::SetUvRect(Rect uv) {
    if (uv != _uvRect) {
        _uvRect = uv;
        SetVerticesDirty();
    }
}

void RawImage::BuildMesh(Mesh& mesh) {
    if (!_texture) {
        return;
    }
    // The texture is chosen first because AddQuad places its vertices in the current texture's
    // section.
    mesh.UseTexture(_texture.get());
    mesh.AddQuad(rectTransform().rect(), VertexColor(), _uvRect);
}

} // namespace engine
