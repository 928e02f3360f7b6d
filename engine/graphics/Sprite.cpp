/*
 * Builds sprites over shared textures and works out where their pixels are drawn and sampled. The
 * factories all end in the one constructor, which validates the rectangle against the texture and
 * assumes an untrimmed picture. FromTrimmed and WithBorder then set the full size and kept offset
 * on the new object before handing it out, after which nothing here changes it. KeptPart uses
 * those two values for placement, while UvRect uses the pixel rectangle alone.
 */
#include "engine/graphics/Sprite.h"

#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border, std::string name)
    : _texture(std::move(texture)), _pixelRect(pixelRect), _pivot(pivot), _pixelsPerUnit(pixelsPerUnit),
      _border(border), _name(std::move(name)), _fullSize(pixelRect.Size()) {
    // Comes first because the bounds check below reads the texture's size.
    if (!_texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    if (pixelRect.x < 0.0f || pixelRect.y < 0.0f || pixelRect.width <= 0.0f || pixelRect.height <= 0.0f ||
        pixelRect.XMax() > static_cast<float>(_texture->Width()) ||
        pixelRect.YMax() > static_cast<float>(_texture->Height())) {
        throw std::invalid_argument("sprite " + _name + " lies outside its texture");
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0.0f)) {
        throw std::invalid_argument("sprite " + _name + " needs a positive pixels-per-unit");
    }
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot,
                                            float pixelsPerUnit) {
    if (!texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    // Size and name are taken before the texture is moved into the sprite, as the pointer is empty
    // afterwards.
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit, SpriteBorder{},
                                    std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromImageBytes(std::span<const unsigned char> bytes, std::string name,
                                               Vector2 pivot, float pixelsPerUnit) {
    return FromTexture(Texture::FromImageBytes(bytes, std::move(name)), pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::TrimmedFromTexture(std::shared_ptr<Texture> texture, Vector2 pivot,
                                                   float pixelsPerUnit) {
    if (!texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    return FromTrimmed(Texture::Trim(std::move(texture), trimMargin), pivot, pixelsPerUnit);
}

// The texture must not be null here: it is read straight away for the kept size and name.
std::shared_ptr<Sprite> Sprite::FromTrimmed(Texture::Trimmed trimmed, Vector2 pivot, float pixelsPerUnit) {
    const float keptWidth = static_cast<float>(trimmed.texture->Width());
    const float keptHeight = static_cast<float>(trimmed.texture->Height());
    std::string name = trimmed.texture->Name();
    auto sprite =
        std::make_shared<Sprite>(std::move(trimmed.texture), Rect(0.0f, 0.0f, keptWidth, keptHeight), pivot,
                                 pixelsPerUnit, SpriteBorder{}, std::move(name));
    // Replaces the kept size set by the constructor. For the offset below, a canvas 100 high with
    // 10 rows cut from the top and 60 kept leaves 100 - 10 - 60 = 30 pixels under the kept part.
    sprite->_fullSize =
        Vector2(static_cast<float>(trimmed.fullWidth), static_cast<float>(trimmed.fullHeight));
    // Sprite rectangles count from the lower left; texture rows from the top.
    sprite->_keptOffset = Vector2(static_cast<float>(trimmed.left),
                                  static_cast<float>(trimmed.fullHeight - trimmed.top) - keptHeight);
    return sprite;
}

// The constructor resets the trim values to those of an untrimmed picture, so they are copied over
// afterwards; without that the copy would shrink to its kept pixels.
std::shared_ptr<Sprite> Sprite::WithBorder(SpriteBorder border) const {
    auto copy = std::make_shared<Sprite>(_texture, _pixelRect, _pivot, _pixelsPerUnit, border, _name);
    copy->_fullSize = _fullSize;
    copy->_keptOffset = _keptOffset;
    return copy;
}

Rect Sprite::KeptPart(Rect area) const {
    if (!IsTrimmed()) {
        return area;
    }
    // Scales each axis by itself: a 100 x 50 picture drawn over 200 x 100 doubles both, so a kept
    // offset of (10, 5) lands (20, 10) from the area's corner.
    const Vector2 scale(area.width / _fullSize.x, area.height / _fullSize.y);
    return {area.x + _keptOffset.x * scale.x, area.y + _keptOffset.y * scale.y, _pixelRect.width * scale.x,
            _pixelRect.height * scale.y};
}

Rect Sprite::UvRect() const {
    // The texture may have been resized since the sprite was cut; the rectangle keeps its pixels.
    float width = static_cast<float>(_texture->Width());
    // With a texture 256 pixels wide, a rectangle at x 64 and 128 wide gives u 0.25 and width 0.5.
    float height = static_cast<float>(_texture->Height());
    return {_pixelRect.x / width, _pixelRect.y / height, _pixelRect.width / width,
            _pixelRect.height / height};
}

} // namespace engine
