#pragma once

#include "engine/graphics/SurfacePointer.h"
#include "engine/math/Color.h"
#include "engine/render/ScreenMapping.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawList;
class Texture;

// Turns draw lists into pixels on a frame of its own: SDL's software renderer drawing into a surface.
// The window shows this frame and the headless backend saves it, so a scene draws the same pixels in both.
// Textures are uploaded the first time they are drawn and again only when their version changes; uploads
// that go undrawn for a while are released.
class Renderer {
public:
    // Throws std::runtime_error when the frame cannot be made.
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int Width() const;
    int Height() const;
    // Makes a new frame of this size (its pixels are cleared).
    void Resize(int width, int height);

    // Starts a frame: fills it with the colour.
    void Clear(Color color);
    // Draws the list's batches in order, its units mapped to pixels.
    void Draw(const DrawList& list, const ScreenMapping& mapping);

    // The frame's pixels: rows from the top, Pitch() bytes apart, each pixel a 32-bit ARGB word (SDL's
    // ARGB8888, the layout its blending is fastest on).
    std::span<const std::uint8_t> Pixels() const;
    int Pitch() const;
    Color PixelAt(int x, int y) const;
    // Writes the frame as a PNG file; throws std::runtime_error.
    void SavePng(const std::string& path) const;

    // How many times a texture's pixels were sent to the renderer.
    int UploadCount() const { return _uploadCount; }

private:
    struct RendererCloser {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct TextureCloser {
        void operator()(SDL_Texture* texture) const;
    };
    struct Upload {
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
        std::unique_ptr<SDL_Texture, TextureCloser> texture;
    };

    void MakeFrame(int width, int height);
    SDL_Texture* Uploaded(const Texture& texture);
    void ReleaseStaleUploads();
    void TurnRectangleDiagonals(int firstIndex, int indexCount, const std::vector<int>& indices);

    SurfacePointer _frame;
    std::unique_ptr<SDL_Renderer, RendererCloser> _renderer;
    std::unordered_map<std::uint64_t, Upload> _uploads;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _batchIndices;
    // Texture pixels in the frame's layout, on their way to an upload.
    std::vector<std::uint8_t> _converted;
    std::uint64_t _frameNumber = 0;
    int _uploadCount = 0;
};

} // namespace engine
