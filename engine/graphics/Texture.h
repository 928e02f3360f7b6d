#pragma once

#include "engine/graphics/SurfacePointer.h"
#include "engine/math/Color.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels that sprites, images and text draw from: 8-bit RGBA, straight alpha, rows from the top.
// A texture is decoded once; the renderer uploads it the first time it is drawn and keeps the upload until
// the version changes, so changing pixels (a generated image, re-rendered text) is one SetPixels call.
// Image data may come from outside (downloads, content bundles), so sizes are capped before decoding.
class Texture {
public:
    static constexpr int maximumSide = 8192;
    static constexpr std::size_t maximumBytes = 64u * 1024u * 1024u;

    // Decodes PNG (or any image SDL_image reads); throws std::runtime_error for data that is corrupt, too
    // large encoded, or decodes to more than maximumSide pixels a side or maximumBytes of pixels.
    static std::shared_ptr<Texture> FromImageBytes(std::span<const unsigned char> bytes,
                                                   std::string name = {});
    // Reads and decodes a file, with the same caps; throws std::runtime_error.
    static std::shared_ptr<Texture> FromFile(const std::string& path);

    // A picture kept without its transparent margins: the pixels kept, where their top-left corner sat in
    // the whole picture and the whole picture's size.
    struct Trimmed {
        std::shared_ptr<Texture> texture;
        int left = 0;
        int top = 0;
        int fullWidth = 0;
        int fullHeight = 0;
    };
    // Keeps the smallest rectangle that holds every pixel with any alpha, grown by margin transparent pixels
    // where the picture has them; a picture with nothing to cut keeps its texture, one with nothing to show
    // keeps one pixel.
    static Trimmed Trim(std::shared_ptr<Texture> texture, int margin);
    // Decodes as FromImageBytes does and trims the decoded pixels, without a whole-size copy of them. A PNG
    // trimmed when it was made (PngTrimRecord) is placed on the canvas its record names; throws
    // std::runtime_error when it does not fit there.
    static Trimmed FromImageBytesTrimmed(std::span<const unsigned char> bytes, std::string name, int margin);
    // Every pixel the same colour.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = {});

    // Takes width × height × 4 bytes of RGBA; throws std::invalid_argument when they do not match or the
    // caps are exceeded.
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    std::span<const std::uint8_t> Pixels() const { return _pixels; }
    // The pixel at column x, row y counted from the top.
    Color PixelAt(int x, int y) const;
    // Replaces the pixels (the size may change) and moves the version on; same checks as the constructor.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    // Unique for the process's life, unlike the address; with the version it names one upload.
    std::uint64_t Id() const { return _id; }
    std::uint64_t Version() const { return _version; }

private:
    static void CheckSize(int width, int height, std::size_t byteCount);
    // Decoded pixels as RGBA rows, with the caps checked; throws std::runtime_error.
    static SurfacePointer DecodeRgba(std::span<const unsigned char> bytes, const std::string& name);

    std::uint64_t _id;
    std::uint64_t _version = 1;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::string _name;
};

} // namespace engine
