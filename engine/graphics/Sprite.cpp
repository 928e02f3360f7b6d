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
    if (!_texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    if (pixelRect.x < 0.0f || pixelRect.y < 0.0f || pixelRect.width <= 0.0f || pixelRect.height <= 0.0f ||
        pixelRect.XMax() > static_cast<float>(_texture->Width()) ||
        pixelRect.YMax() > static_cast<float>(_texture->Height())) {
        throw std::invalid_argument("sprite " + _name + " lies outside its texture");
    }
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
    std::string name = texture->Name();
    return std::make_shared<Sprite>(std::move(texture), whole, pivot, pixelsPerUnit, SpriteBorder{},
                                    std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromImageBytes(std::span<const unsigned char> bytes, std::string name,
                                               Vector2 pivot, float pixelsPerUnit) {
    return FromTexture(Texture::FromImageBytes(bytes, std::move(name)), pivot, pixelsPerUnit);
}

namespace {

// Transparent pixels kept round what shows: a scaled picture blends its edge with the pixels beyond it, and
// the edge of the drawn rectangle may fall a pixel either way, so the blend must lie wholly inside it.
constexpr int keptMargin = 2;

// The rows and columns that hold a pixel with any alpha, as [first, last] in texture rows from the top; empty
// (first > last) for a picture with nothing to show.
struct OpaqueBounds {
    int left;
    int top;
    int right;
    int bottom;
};

OpaqueBounds FindOpaqueBounds(const Texture& texture) {
    const int width = texture.Width();
    const int height = texture.Height();
    const std::uint8_t* pixels = texture.Pixels().data();
    OpaqueBounds bounds{width, height, -1, -1};
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = pixels + static_cast<std::size_t>(row) * width * 4;
        int first = 0;
        while (first < width && line[first * 4 + 3] == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        while (line[last * 4 + 3] == 0) {
            --last;
        }
        bounds.left = std::min(bounds.left, first);
        bounds.right = std::max(bounds.right, last);
        bounds.top = std::min(bounds.top, row);
        bounds.bottom = row;
    }
    return bounds;
}

} // namespace

std::shared_ptr<Sprite> Sprite::TrimmedFromTexture(std::shared_ptr<Texture> texture, Vector2 pivot,
                                                   float pixelsPerUnit) {
    if (!texture) {
        throw std::invalid_argument("a sprite needs a texture");
    }
    const int width = texture->Width();
    const int height = texture->Height();
    OpaqueBounds bounds = FindOpaqueBounds(*texture);
    if (bounds.right < bounds.left) {
        // Nothing shows: one transparent pixel stands for the picture.
        bounds = {0, 0, 0, 0};
    } else {
        bounds = {std::max(bounds.left - keptMargin, 0), std::max(bounds.top - keptMargin, 0),
                  std::min(bounds.right + keptMargin, width - 1),
                  std::min(bounds.bottom + keptMargin, height - 1)};
    }
    const int keptWidth = bounds.right - bounds.left + 1;
    const int keptHeight = bounds.bottom - bounds.top + 1;
    if (keptWidth == width && keptHeight == height) {
        return FromTexture(std::move(texture), pivot, pixelsPerUnit);
    }
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(keptWidth) * keptHeight * 4);
    const std::uint8_t* source = texture->Pixels().data();
    for (int row = 0; row < keptHeight; ++row) {
        std::memcpy(kept.data() + static_cast<std::size_t>(row) * keptWidth * 4,
                    source + (static_cast<std::size_t>(bounds.top + row) * width + bounds.left) * 4,
                    static_cast<std::size_t>(keptWidth) * 4);
    }
    std::string name = texture->Name();
    auto keptTexture = std::make_shared<Texture>(keptWidth, keptHeight, std::move(kept), name);
    auto sprite = std::make_shared<Sprite>(
        std::move(keptTexture),
        Rect(0.0f, 0.0f, static_cast<float>(keptWidth), static_cast<float>(keptHeight)), pivot, pixelsPerUnit,
        SpriteBorder{}, std::move(name));
    sprite->_fullSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    // Sprite rectangles count from the lower left; texture rows from the top.
    sprite->_keptOffset =
        Vector2(static_cast<float>(bounds.left), static_cast<float>(height - 1 - bounds.bottom));
    return sprite;
}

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
    const Vector2 scale(area.width / _fullSize.x, area.height / _fullSize.y);
    return {area.x + _keptOffset.x * scale.x, area.y + _keptOffset.y * scale.y, _pixelRect.width * scale.x,
            _pixelRect.height * scale.y};
}

Rect Sprite::UvRect() const {
    // The texture may have been resized since the sprite was cut; the rectangle keeps its pixels.
    float width = static_cast<float>(_texture->Width());
    float height = static_cast<float>(_texture->Height());
    return {_pixelRect.x / width, _pixelRect.y / height, _pixelRect.width / width,
            _pixelRect.height / height};
}

} // namespace engine
