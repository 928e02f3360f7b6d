#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

// Border widths of a sprite in texture pixels, kept unscaled when the sprite is drawn 9-sliced.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    constexpr bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A picture cut from a shared texture: a pixel rectangle, the pivot it is placed by, how many texture pixels
// make one world unit, and a border for 9-slicing. Sprites are immutable and shared between the renderers and
// images that show them; the texture they cut from may change its pixels.
// A trimmed sprite stands for a larger picture whose transparent margins were cut away: its texture holds
// only the kept pixels, and it sizes, places and pivots like the whole picture (FullSize), drawing the kept
// pixels where they sat in it (KeptPart).
class Sprite {
public:
    // The rectangle is in texture pixels with its origin at the texture's lower-left corner (y up, as in the
    // world); the pivot is a fraction of the rectangle ((0.5, 0.5) is the centre). Throws
    // std::invalid_argument for a rectangle outside the texture or a pixels-per-unit of 0 or less.
    Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f, SpriteBorder border = {}, std::string name = {});

    // The whole texture as one sprite, named after the texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 100.0f);
    // Decodes the image (with the texture caps; throws std::runtime_error) and takes all of it.
    static std::shared_ptr<Sprite> FromImageBytes(std::span<const unsigned char> bytes, std::string name,
                                                  Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture as one sprite, its transparent margins cut away (two transparent pixels are kept
    // round what shows, so filtering at the edges blends as before). A picture with nothing to cut keeps its
    // texture; otherwise the texture is replaced by the kept pixels alone.
    static std::shared_ptr<Sprite> TrimmedFromTexture(std::shared_ptr<Texture> texture,
                                                      Vector2 pivot = {0.5f, 0.5f},
                                                      float pixelsPerUnit = 100.0f);
    // A picture trimmed as it was decoded (Texture::FromImageBytesTrimmed).
    static std::shared_ptr<Sprite> FromTrimmed(Texture::Trimmed trimmed, Vector2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 100.0f);
    // Transparent pixels kept round what shows: a scaled picture blends its edge with the pixels beyond it,
    // and the edge of the drawn rectangle may fall a pixel either way, so the blend must lie wholly inside.
    static constexpr int trimMargin = 2;
    // The same picture with another 9-slice border.
    std::shared_ptr<Sprite> WithBorder(SpriteBorder border) const;

    Texture& GetTexture() const { return *_texture; }
    const std::shared_ptr<Texture>& SharedTexture() const { return _texture; }
    const std::string& Name() const { return _name; }
    Rect PixelRect() const { return _pixelRect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    SpriteBorder Border() const { return _border; }
    // The rectangle in texture coordinates ([0, 1], v up), as the draw list takes them.
    Rect UvRect() const;
    // The size in pixels of the picture the sprite stands for (the pixel rectangle's, unless trimmed).
    Vector2 FullSize() const { return _fullSize; }
    bool IsTrimmed() const { return _fullSize != _pixelRect.Size(); }
    // Where the texture's pixels go when the whole picture is drawn over area.
    Rect KeptPart(Rect area) const;
    // Width and height of the whole picture in world units (pixels / pixels per unit).
    Vector2 WorldSize() const { return _fullSize / _pixelsPerUnit; }

private:
    std::shared_ptr<Texture> _texture;
    Rect _pixelRect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
    std::string _name;
    // The whole picture's size, and where the pixel rectangle's lower-left corner sits in it.
    Vector2 _fullSize;
    Vector2 _keptOffset;
};

} // namespace engine
