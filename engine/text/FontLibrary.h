#pragma once

#include "engine/text/Font.h"
#include "engine/text/FontStyle.h"

#include <array>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The fonts text is drawn with: DejaVu Sans in regular, bold, oblique and bold oblique, found through
// fontconfig (all four at once, on a thread of its own from construction on) unless a file is set for a
// style. A style whose face cannot be found is drawn from the nearest match with SDL_ttf's synthetic bold or
// slant. Opened faces are kept per style and pixel size.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Draws the style from this file from now on.
    void SetFontFile(FontStyle style, std::string path);
    // The file the style is drawn from; throws std::runtime_error when no font can be found.
    const std::string& FontFile(FontStyle style);
    // The face at this pixel size; throws std::runtime_error when its file cannot be found or read.
    const Font& Get(FontStyle style, int pixelSize);

    // What fontconfig found for a style: the file and whether it lacks the weight or slant asked for, or why
    // there is none.
    struct Match {
        std::string path;
        bool lacksBold = false;
        bool lacksItalic = false;
        std::string error;
    };

private:
    struct Source {
        std::string path;
        bool syntheticBold = false;
        bool syntheticItalic = false;
        std::shared_ptr<const std::vector<unsigned char>> bytes;
    };

    Source& Located(FontStyle style);
    Source& Loaded(FontStyle style);

    std::array<Source, 4> _sources;
    // Every style's match, found once on a thread of its own from construction on.
    std::future<std::array<Match, 4>> _matching;
    std::array<Match, 4> _matches;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> _faces;
};

} // namespace engine
