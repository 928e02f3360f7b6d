#pragma once

#include "engine/text/RenderedText.h"
#include "engine/text/TextSettings.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

class SpriteAtlas;

// A label of the interface: text in the DejaVu faces, rich (tags and inline sprites) unless turned off,
// wrapped and aligned in its rect, cut or auto-sized to fit, with a count of visible characters for typing
// effects. The shared TextShaper shapes it once per change of what decides its shape (text, size, style,
// alignment, rect...); colour, opacity and the visible count change only the quads drawn from that shape.
// Layout asks it for its preferred size: one line per paragraph for the width, wrapped for the height.
class Text : public Graphic {
public:
    explicit Text(GameObject& owner);

    const std::string& text() const { return _settings.text; }
    void SetText(std::string text);
    float fontSize() const { return _settings.fontSize; }
    void SetFontSize(float size);
    FontStyle fontStyle() const { return _settings.style; }
    void SetFontStyle(FontStyle style);
    HorizontalAlignment horizontalAlignment() const { return _settings.horizontalAlignment; }
    VerticalAlignment verticalAlignment() const { return _settings.verticalAlignment; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool wrapping() const { return _settings.wrapping; }
    void SetWrapping(bool wrapping);
    TextOverflow overflow() const { return _settings.overflow; }
    void SetOverflow(TextOverflow overflow);
    bool richText() const { return _settings.richText; }
    void SetRichText(bool richText);
    bool autoSize() const { return _settings.autoSize; }
    float minimumFontSize() const { return _settings.minimumFontSize; }
    float maximumFontSize() const { return _settings.maximumFontSize; }
    // Picks the largest font size in [minimum, maximum] that fits the rect.
    void SetAutoSize(bool autoSize, float minimum, float maximum);
    // Null uses the default atlas.
    const std::shared_ptr<const SpriteAtlas>& spriteAtlas() const { return _settings.spriteAtlas; }
    void SetSpriteAtlas(std::shared_ptr<const SpriteAtlas> atlas);
    // How many characters are shown, from the first; negative shows all. Never cuts inside a character.
    int maxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);

    // Characters of the text without its tags (an inline sprite counts as one).
    int CharacterCount();
    // The font size drawn with: the set size, or the one auto-size picked.
    float ResolvedFontSize();
    // The width of the longest paragraph on one line, and the height wrapped to the rect's width.
    float PreferredWidth();
    float PreferredHeight();

    LayoutSizes MeasureWidth() override;
    LayoutSizes MeasureHeight(float width) override;

protected:
    void BuildMesh(Mesh& mesh) override;

private:
    struct Measurement {
        TextSettings settings;
        float width = 0.0f;
        Vector2 size;
    };

    // The shape changed: the mesh and the layouts that depend on the text's size are rebuilt.
    void ShapeChanged();
    const RenderedText& Rendered();
    Vector2 Measured(std::optional<Measurement>& cache, const TextSettings& settings, float width);

    // Everything but the box size, which comes from the rect when the text is shaped.
    TextSettings _settings;
    int _maxVisibleCharacters = -1;
    std::shared_ptr<const RenderedText> _rendered;
    TextSettings _renderedSettings;
    std::optional<Measurement> _widthMeasurement;
    std::optional<Measurement> _heightMeasurement;
};

} // namespace engine
