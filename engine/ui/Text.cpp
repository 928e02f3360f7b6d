/*
 * Shapes a label through the shared TextShaper and turns the result into quads. The setters change
 * _settings and mark what is stale: vertices and layout through ShapeChanged, or the vertices
 * alone. Shaping waits until Rendered is called, which reuses its last result while the settings
 * and box size are equal. Preferred sizes go through Measured instead, with one cached result for
 * the width and one for the height.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/text/TextShaper.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Stands in when shaping failed, so Rendered can return a reference and its callers need no null
// check.
const RenderedText nothingShown;
} // namespace

Text::Text(GameObject& owner) : Graphic(owner) {}

void Text::ShapeChanged() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text != _settings.text) {
        _settings.text = std::move(text);
        ShapeChanged();
    }
}

void Text::SetFontSize(float size) {
    if (size != _settings.fontSize) {
        _settings.fontSize = size;
        ShapeChanged();
    }
}

void Text::SetFontStyle(FontStyle style) {
    if (style != _settings.style) {
        _settings.style = style;
        ShapeChanged();
    }
}

void Text::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    if (horizontal != _settings.horizontalAlignment || vertical != _settings.verticalAlignment) {
        _settings.horizontalAlignment = horizontal;
        _settings.verticalAlignment = vertical;
        // Alignment moves the text within its rect and leaves the layout unmarked; the changed
        // settings still make Rendered shape again.
        SetVerticesDirty();
    }
}

void Text::SetWrapping(bool wrapping) {
    if (wrapping != _settings.wrapping) {
        _settings.wrapping = wrapping;
        ShapeChanged();
    }
}

void Text::SetOverflow(TextOverflow overflow) {
    if (overflow != _settings.overflow) {
        _settings.overflow = overflow;
        SetVerticesDirty();
    }
}

void Text::SetRichText(bool richText) {
    if (richText != _settings.richText) {
        _settings.richText = richText;
        ShapeChanged();
    }
}

void Text::SetAutoSize(bool autoSize, float minimum, float maximum) {
    if (autoSize != _settings.autoSize || minimum != _settings.minimumFontSize ||
        maximum != _settings.maximumFontSize) {
        _settings.autoSize = autoSize;
        _settings.minimumFontSize = minimum;
        _settings.maximumFontSize = maximum;
        SetVerticesDirty();
    }
}

void Text::SetSpriteAtlas(std::shared_ptr<const SpriteAtlas> atlas) {
    if (atlas != _settings.spriteAtlas) {
        _settings.spriteAtlas = std::move(atlas);
        ShapeChanged();
    }
}

void Text::SetMaxVisibleCharacters(int count) {
    // Every negative count is stored as -1, so going from -1 to -5 is no change and rebuilds
    // nothing.
    int normalised = count < 0 ? -1 : count;
    if (normalised != _maxVisibleCharacters) {
        _maxVisibleCharacters = normalised;
        SetVerticesDirty();
    }
}

// The returned reference may end with a later call that shapes again, so it should not be kept.
const RenderedText& Text::Rendered() {
    TextSettings settings = _settings;
    // The rect's size is read on each call, so a resized label is shaped anew without any setter
    // being involved.
    settings.boxSize = rectTransform().Size();
    if (!_rendered || !(settings == _renderedSettings)) {
        try {
            _rendered = TextShaper::Shared().Render(settings);
        } catch (const std::exception& error) {
            // Without fonts nothing can be shown; the label stays empty rather than stopping the frame.
            Log::Error("The text of " + gameObject().name() + " cannot be shaped: " + error.what());
            // Dropping the old shape keeps outdated text off the screen, and the empty pointer
            // makes the next call try again.
            _rendered.reset();
        }
        _renderedSettings = std::move(settings);
    }
    return _rendered ? *_rendered : nothingShown;
}

int Text::CharacterCount() {
    return Rendered().characterCount;
}

float Text::ResolvedFontSize() {
    return Rendered().fontSize;
}

Vector2 Text::Measured(std::optional<Measurement>& cache, const TextSettings& settings, float width) {
    // The setters do not clear the caches, so the settings are compared along with the width.
    if (!cache || !(cache->settings == settings) || cache->width != width) {
        Vector2 size;
        try {
            size = TextShaper::Shared().Measure(settings, width);
        } catch (const std::exception& error) {
            Log::Error("The text of " + gameObject().name() + " cannot be measured: " + error.what());
        }
        // A failed measurement is cached too, so it is logged once and not repeated until the
        // settings or the width differ.
        cache = Measurement{settings, width, size};
    }
    return cache->size;
}

float Text::PreferredWidth() {
    TextSettings settings = _settings;
    // Wrapping is switched off in a copy, which leaves the label's own settings alone. The width
    // passed is the same each time, so this cache depends only on the settings.
    settings.wrapping = false;
    return Measured(_widthMeasurement, settings, 0.0f).x;
}

float Text::PreferredHeight() {
    return MeasureHeight(rectTransform().Size().x).preferred;
}

LayoutSizes Text::MeasureWidth() {
    return {0.0f, PreferredWidth(), -1.0f};
}

LayoutSizes Text::MeasureHeight(float width) {
    return {0.0f, Measured(_heightMeasurement, _settings, width).y, -1.0f};
}

void Text::BuildMesh(Mesh& mesh) {
    const RenderedText& rendered = Rendered();
    Rect rect = rectTransform().rect();
    Color tinted = VertexColor();
    // Colour tags and sprites keep their own colours and take only the opacity.
    Color plain = stateTint() * Color::White().WithAlpha(color().a);
    // The largest int stands for no limit, so the tests below need no separate case for showing
    // everything.
    int visible = _maxVisibleCharacters < 0 ? std::numeric_limits<int>::max() : _maxVisibleCharacters;
    for (const RenderedText::Piece& piece : rendered.pieces) {
        if (piece.firstCharacter >= visible) {
            continue;
        }
        Rect area = piece.sprite ? piece.sprite->KeptPart(piece.area) : piece.area;
        Rect uv = piece.uv;
        // The limit falls inside this piece. With 10 visible and a piece of 8 characters starting
        // at 6, the cut comes after its first 4.
        if (visible < piece.firstCharacter + piece.characterCount) {
            float cut =
                piece.glyphsStartX + TextShaper::Shared().PrefixWidth(piece, visible - piece.firstCharacter);
            // A cut beyond the right edge keeps the whole area, and one at or before the left edge
            // leaves nothing to draw.
            float width = std::min(area.XMax(), cut) - area.x;
            if (width <= 0.0f) {
                continue;
            }
            // The texture part shrinks by the same share, so glyphs are cut and not squeezed: 30
            // kept of 120 leaves a quarter. This needs the old area width, so it comes before the
            // next line.
            uv.width *= width / area.width;
            area.width = width;
        }
        mesh.UseTexture(piece.sprite ? &piece.sprite->GetTexture() : rendered.texture.get());
        mesh.AddQuad(Rect(rect.x + area.x, rect.y + area.y, area.width, area.height),
                     piece.tinted ? tinted : plain, uv);
    }
}

} // namespace engine
