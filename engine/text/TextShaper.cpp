/*
 * Turns text settings into a texture of drawn glyphs plus pieces that say where each part of it,
 * or each inline sprite, goes in the box. Render answers from the cache when it can; otherwise
 * Shape parses the runs, picks a font size, lays out the lines, draws the glyphs and builds the
 * pieces, and Remember stores the result. Measure shares the parsing and layout but bypasses the
 * cache. The cache map, the recency list and the byte total describe the same entries and have to
 * change together.
 */
#include "engine/text/TextShaper.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/Texture.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// Bounds on what the cache keeps beyond the texts that widgets hold anyway.
constexpr std::size_t maximumCachedTexts = 1024;
// Counts texture pixels only; a 1024 by 1024 texture at 4 bytes a pixel takes 4 MiB, so 16 of them
// reach the limit.
constexpr std::size_t maximumCachedBytes = 64u * 1024u * 1024u;

// Negative sizes become 0, which matters for wrapping: TextLayout takes a negative width to mean
// no wrapping at all.
int WholeUnits(float value) {
    return std::max(0, static_cast<int>(std::lround(value)));
}

// The share of a line's spare width that goes on its left.
float AlignmentShare(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Left:
        return 0.0f;
    case HorizontalAlignment::Center:
        return 0.5f;
    case HorizontalAlignment::Right:
        return 1.0f;
    }
    return 0.0f;
}

// The share of spare height that goes above the text.
float AlignmentShare(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::Top:
        return 0.0f;
    case VerticalAlignment::Middle:
        return 0.5f;
    case VerticalAlignment::Bottom:
        return 1.0f;
    }
    return 0.0f;
}

// Narrows a piece to the part between two x positions, its texture coordinates with it; false if none is
// left.
bool ClipHorizontally(RenderedText::Piece& piece, float left, float right) {
    // Clipping a piece at x 10, width 40, uv x 0.2 and uv width 0.4 to 20..30 gives 0.01 uv per
    // unit, so uv x becomes 0.3 and uv width 0.1. The uv is worked out first because it needs the
    // old area. Pieces without width are rejected before the division.
    float newLeft = std::max(piece.area.x, left);
    float newRight = std::min(piece.area.XMax(), right);
    if (newRight <= newLeft || piece.area.width <= 0.0f) {
        return false;
    }
    float uvPerUnit = piece.uv.width / piece.area.width;
    piece.uv.x += (newLeft - piece.area.x) * uvPerUnit;
    piece.uv.width = (newRight - newLeft) * uvPerUnit;
    piece.area.x = newLeft;
    piece.area.width = newRight - newLeft;
    return true;
}

// The result depends on the order of the values, so a 100 by 50 box and a 50 by 100 box mix
// differently.
void HashIn(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

} // namespace

TextShaper::TextShaper() = default;

TextShaper& TextShaper::Shared() {
    static TextShaper shaper;
    return shaper;
}

// Covers the fields that equality compares. The atlas goes in by address, as shared pointers
// compare, and the cached key holds a reference, so that address can't be reused while the entry
// lives.
std::size_t TextShaper::SettingsHash::operator()(const TextSettings& settings) const {
    std::size_t seed = std::hash<std::string>()(settings.text);
    HashIn(seed, std::hash<const void*>()(settings.spriteAtlas.get()));
    for (float number : {settings.fontSize, settings.minimumFontSize, settings.maximumFontSize,
                         settings.boxSize.x, settings.boxSize.y}) {
        HashIn(seed, std::hash<float>()(number));
    }
    for (int choice : {static_cast<int>(settings.richText), static_cast<int>(settings.style),
                       static_cast<int>(settings.horizontalAlignment),
                       static_cast<int>(settings.verticalAlignment), static_cast<int>(settings.wrapping),
                       static_cast<int>(settings.overflow), static_cast<int>(settings.autoSize)}) {
        HashIn(seed, std::hash<int>()(choice));
    }
    return seed;
}

std::vector<TextRun> TextShaper::RunsOf(const TextSettings& settings) const {
    // FittingFontSize and Shape replace a size of zero or less by the same 1; they divide by it,
    // so the three have to agree.
    float size = settings.fontSize > 0.0f ? settings.fontSize : 1.0f;
    if (!settings.richText) {
        return RichTextParser::Plain(settings.text, settings.style, size);
    }
    std::shared_ptr<const SpriteAtlas> atlas =
        settings.spriteAtlas ? settings.spriteAtlas : SpriteAtlas::Default();
    return RichTextParser::Parse(settings.text, settings.style, size, atlas.get());
}

std::shared_ptr<const RenderedText> TextShaper::Render(const TextSettings& settings) {
    auto found = _cache.find(settings);
    if (found != _cache.end()) {
        // Moves the entry to the front as most recently used. Splicing keeps list iterators valid,
        // so the one stored in the map still points to it.
        _recency.splice(_recency.begin(), _recency, found->second.recency);
        return found->second.rendered;
    }
    std::shared_ptr<const RenderedText> rendered = Shape(settings);
    Remember(settings, rendered);
    return rendered;
}

// Lays the text out at its plain font size in the given width, ignoring auto-size, the settings'
// box and truncation.
Vector2 TextShaper::Measure(const TextSettings& settings, float width) {
    ++_shapeCount;
    std::vector<TextRun> runs = RunsOf(settings);
    TextLayout layout(runs, _fonts, 1.0f, settings.wrapping ? WholeUnits(width) : -1);
    return {static_cast<float>(layout.Width()), static_cast<float>(layout.Height())};
}

float TextShaper::PrefixWidth(const RenderedText::Piece& piece, int characters) {
    if (piece.text.empty()) {
        // A sprite can't be split: it counts whole from the first character on.
        return characters > 0 ? piece.area.width : 0.0f;
    }
    return static_cast<float>(
        _fonts.Get(piece.style, piece.pixelSize).Width(Utf8Text::Prefix(piece.text, characters)));
}

// Entries hold iterators into the recency list, so neither container can be emptied alone. Results
// that callers still hold stay alive through their shared pointers.
void TextShaper::ClearCache() {
    _cache.clear();
    _recency.clear();
    _cachedBytes = 0;
}

float TextShaper::FittingFontSize(const std::vector<TextRun>& runs, const TextSettings& settings) {
    // Rounding inwards keeps whole sizes within the range: 10.2 to 72.9 becomes 11 to 72.
    int smallest = std::max(1, static_cast<int>(std::ceil(settings.minimumFontSize)));
    int largest = static_cast<int>(std::floor(settings.maximumFontSize));
    if (largest <= smallest) {
        return static_cast<float>(smallest);
    }
    float baseSize = settings.fontSize > 0.0f ? settings.fontSize : 1.0f;
    int boxWidth = WholeUnits(settings.boxSize.x);
    int boxHeight = WholeUnits(settings.boxSize.y);
    auto fits = [&](int size) {
        // The scale applies to every run: with a base of 36, trying 18 halves a run of size 72 to
        // 36.
        TextLayout layout(runs, _fonts, static_cast<float>(size) / baseSize,
                          settings.wrapping ? boxWidth : -1);
        return layout.Height() <= boxHeight && layout.Width() <= boxWidth;
    };
    if (fits(largest)) {
        return static_cast<float>(largest);
    }
    // A binary search that relies on smaller sizes fitting whenever a larger one does. For 10 to
    // 72 it starts at 41 and needs at most six layouts after the one for 72. The smallest size is
    // never tried, only returned when nothing else fits.
    int best = smallest;
    int low = smallest + 1;
    int high = largest - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(best);
}

std::shared_ptr<const RenderedText> TextShaper::Shape(const TextSettings& settings) {
    ++_shapeCount;
    std::vector<TextRun> runs = RunsOf(settings);
    float baseSize = settings.fontSize > 0.0f ? settings.fontSize : 1.0f;
    float fontSize = settings.autoSize ? FittingFontSize(runs, settings) : baseSize;
    float sizeScale = fontSize / baseSize;
    int boxWidth = WholeUnits(settings.boxSize.x);
    int boxHeight = WholeUnits(settings.boxSize.y);
    bool truncate = settings.overflow == TextOverflow::Truncate;
    TextLayout layout(runs, _fonts, sizeScale, settings.wrapping ? boxWidth : -1);

    auto rendered = std::make_shared<RenderedText>();
    // The character count and content size describe the whole text, even when lines are left out
    // below; the line count covers kept lines only.
    rendered->characterCount = layout.CharacterCount();
    rendered->fontSize = fontSize;
    rendered->contentSize = {static_cast<float>(layout.Width()), static_cast<float>(layout.Height())};

    const std::vector<TextLayout::Line>& lines = layout.Lines();
    int textureWidth = std::min(layout.Width(), Texture::maximumSide);
    std::size_t kept = 0;
    bool hasGlyphs = false;
    // Keeps lines from the top until one would pass the texture limits or, when truncating, the
    // box: three lines of 40 in a box of 100 end at 40, 80 and 120, so two are kept. The byte size
    // is computed in size_t to avoid int overflow.
    for (const TextLayout::Line& line : lines) {
        int bottom = line.top + line.height;
        bool fitsTexture = bottom <= Texture::maximumSide &&
                           static_cast<std::size_t>(textureWidth) * static_cast<std::size_t>(bottom) * 4 <=
                               Texture::maximumBytes;
        if (!fitsTexture || (truncate && bottom > boxHeight)) {
            break;
        }
        ++kept;
        // Sprites bring their own textures, so a text of sprites alone needs no pixel buffer.
        hasGlyphs = hasGlyphs ||
                    std::any_of(line.segments.begin(), line.segments.end(),
                                [](const TextLayout::Segment& segment) { return !segment.text.empty(); });
    }
    rendered->lineCount = static_cast<int>(kept);
    int keptHeight = kept > 0 ? lines[kept - 1].top + lines[kept - 1].height : 0;
    hasGlyphs = hasGlyphs && textureWidth > 0 && keptHeight > 0;
    std::vector<std::uint8_t> pixels(hasGlyphs ? static_cast<std::size_t>(textureWidth) * keptHeight * 4 : 0);

    float blockTop = (static_cast<float>(boxHeight) - static_cast<float>(keptHeight)) *
                     AlignmentShare(settings.verticalAlignment);
    float width = static_cast<float>(textureWidth);
    float height = static_cast<float>(keptHeight);
    for (std::size_t index = 0; index < kept; ++index) {
        const TextLayout::Line& line = lines[index];
        // In a box of 200, a centred line of 120 starts at 40 and one of 260 at -30, sticking out
        // equally on both sides. Only the piece's area is shifted; in the texture each line starts
        // at column 0.
        float lineX = (static_cast<float>(boxWidth) - static_cast<float>(line.width)) *
                      AlignmentShare(settings.horizontalAlignment);
        for (const TextLayout::Segment& segment : line.segments) {
            const TextRun& run = runs[segment.run];
            float top = blockTop + static_cast<float>(line.top + segment.top);
            RenderedText::Piece piece;
            // Layout measures down from the top, the area up from the box's bottom: in a box of
            // 100, a piece at top 10 and 30 high gets y 60.
            piece.area = Rect(lineX + static_cast<float>(segment.x),
                              static_cast<float>(boxHeight) - top - static_cast<float>(segment.height),
                              static_cast<float>(segment.width), static_cast<float>(segment.height));
            // Set before clipping, so it still marks where the piece's full text begins after its
            // left side is cut.
            piece.glyphsStartX = piece.area.x;
            piece.firstCharacter = segment.firstCharacter;
            piece.characterCount = segment.characterCount;
            if (run.sprite) {
                piece.sprite = run.sprite;
                piece.uv = run.sprite->UvRect();
                piece.tinted = false;
            } else {
                int rowTop = line.top + segment.top;
                piece.style = run.style;
                piece.pixelSize = TextLayout::PixelSize(run.size, sizeScale);
                // Tagged colours are drawn into the pixels; other text is drawn white and marked
                // as tinted, leaving its colour to be applied later.
                _fonts.Get(piece.style, piece.pixelSize)
                    .DrawInto(pixels, textureWidth, keptHeight, segment.x, rowTop, segment.text,
                              run.color.value_or(Color::White()));
                piece.uv = Rect(static_cast<float>(segment.x) / width,
                                1.0f - static_cast<float>(rowTop + segment.height) / height,
                                static_cast<float>(segment.width) / width,
                                static_cast<float>(segment.height) / height);
                piece.tinted = !run.color.has_value();
                piece.text = segment.text;
            }
            // Cuts text that runs past a texture narrower than its line. Sprites are not in that
            // texture and are exempt.
            if (!run.sprite && !ClipHorizontally(piece, lineX, lineX + width)) {
                continue;
            }
            if (truncate && !settings.wrapping &&
                !ClipHorizontally(piece, 0.0f, static_cast<float>(boxWidth))) {
                continue;
            }
            rendered->pieces.push_back(std::move(piece));
        }
    }
    if (hasGlyphs) {
        rendered->texture = std::make_shared<Texture>(textureWidth, keptHeight, std::move(pixels), "text");
    }
    return rendered;
}

// Expects settings that are not cached yet, as after the failed lookup in Render; otherwise the
// list would get a second node and the bytes would count twice.
void TextShaper::Remember(const TextSettings& settings, std::shared_ptr<const RenderedText> rendered) {
    _recency.push_front(settings);
    // Read before the pointer is moved into the entry.
    std::size_t bytes = rendered->texture ? rendered->texture->Pixels().size() : 0;
    _cache[settings] = CacheEntry{std::move(rendered), _recency.begin()};
    _cachedBytes += bytes;
    // The newest entry is at the front and is never dropped, even if it exceeds the byte limit
    // alone.
    while (_recency.size() > 1 && (_cache.size() > maximumCachedTexts || _cachedBytes > maximumCachedBytes)) {
        auto oldest = _cache.find(_recency.back());
        if (oldest->second.rendered->texture) {
            _cachedBytes -= oldest->second.rendered->texture->Pixels().size();
        }
        // The list node goes last because its settings are the key used to find the map entry.
        _cache.erase(oldest);
        _recency.pop_back();
    }
}

} // namespace engine
