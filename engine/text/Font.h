#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

// One font face opened at one pixel size (the em size in pixels): measures and draws UTF-8 text with SDL_ttf.
// Faces read their file from bytes the font library keeps, so opening another size reads no file.
class Font {
public:
    // Throws std::runtime_error when the bytes are no font.
    Font(std::shared_ptr<const std::vector<unsigned char>> fileBytes, int pixelSize, bool syntheticBold,
         bool syntheticItalic);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return _pixelSize; }
    // Above the baseline, below it (positive), and from one baseline to the next.
    int Ascent() const { return _ascent; }
    int Descent() const { return _descent; }
    int LineSkip() const { return _lineSkip; }
    // The width of the shaped text in pixels.
    int Width(std::string_view text) const;
    // Draws the text with its line box's top-left corner at (x, y) into RGBA pixels of the given size,
    // blending over what is there; parts outside are left out.
    void DrawInto(std::vector<std::uint8_t>& pixels, int width, int height, int x, int y,
                  std::string_view text, Color color) const;

private:
    struct FaceCloser {
        void operator()(_TTF_Font* face) const;
    };
    const char* Terminated(std::string_view text) const;

    std::shared_ptr<const std::vector<unsigned char>> _fileBytes;
    std::unique_ptr<_TTF_Font, FaceCloser> _face;
    int _pixelSize;
    int _ascent = 0;
    int _descent = 0;
    int _lineSkip = 0;
    // SDL_ttf takes zero-terminated strings; measuring reuses one buffer.
    mutable std::string _terminated;
};

} // namespace engine
