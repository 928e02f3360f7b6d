#pragma once

#include "engine/math/Vector2.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RenderedText.h"
#include "engine/text/TextRun.h"
#include "engine/text/TextSettings.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// Shapes and rasterises text: rich-text runs laid out in lines (TextLayout), aligned in their box, cut or
// auto-sized to fit, and drawn with SDL_ttf into one texture per text. Results are cached by their settings,
// so a text is shaped once per change and equal texts share one texture. Main thread only.
class TextShaper {
public:
    TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The process's shaper, which the interface's texts share.
    static TextShaper& Shared();

    FontLibrary& Fonts() { return _fonts; }

    // Shaped and drawn, from the cache when these settings were rendered before.
    std::shared_ptr<const RenderedText> Render(const TextSettings& settings);
    // The size of the laid-out lines at the settings' font size, wrapped at this width if the settings wrap
    // (auto-size, box height and truncation play no part).
    Vector2 Measure(const TextSettings& settings, float width);
    // The width of a piece's first characters, for cutting it in a typing effect.
    float PrefixWidth(const RenderedText::Piece& piece, int characters);

    // How many times text was laid out (cache misses of Render, and every Measure).
    std::uint64_t ShapeCount() const { return _shapeCount; }
    void ClearCache();

private:
    struct SettingsHash {
        std::size_t operator()(const TextSettings& settings) const;
    };
    struct CacheEntry {
        std::shared_ptr<const RenderedText> rendered;
        std::list<TextSettings>::iterator recency;
    };

    std::vector<TextRun> RunsOf(const TextSettings& settings) const;
    float FittingFontSize(const std::vector<TextRun>& runs, const TextSettings& settings);
    std::shared_ptr<const RenderedText> Shape(const TextSettings& settings);
    void Remember(const TextSettings& settings, std::shared_ptr<const RenderedText> rendered);

    FontLibrary _fonts;
    std::unordered_map<TextSettings, CacheEntry, SettingsHash> _cache;
    // Most recently used first.
    std::list<TextSettings> _recency;
    std::size_t _cachedBytes = 0;
    std::uint64_t _shapeCount = 0;
};

} // namespace engine
