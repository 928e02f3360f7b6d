#pragma once

#include "engine/text/Font.h"
#include "engine/text/FontStyle.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The fonts text is drawn with: DejaVu Sans in regular, bold, oblique and bold oblique, found through
// fontconfig unless a file is set for a style. A style whose face cannot be found is drawn from the
// nearest match with SDL_ttf's synthetic bold or slant. Opened faces are kept per style and pixel size.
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
    std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> _faces;
};

} // namespace engine
