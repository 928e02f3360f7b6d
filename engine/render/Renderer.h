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
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class DrawList;
class Texture;

// Turns draw lists into pixels with SDL's software renderer: on a frame of its own (headless), or straight on
// a window's surface, so a scene draws the same pixels in both and the window needs no copy of the frame. The
// software path is chosen by measurement: on a machine without a graphics card the accelerated renderer runs
// on Mesa, which costs about 90 MB of memory for the same frame times. Textures are uploaded the first time
// they are drawn and again only when their version changes; uploads that go undrawn for a while are released.
class Renderer {
public:
    // Throws std::runtime_error when the frame cannot be made.
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // From now on draws on the window's surface, following its size; throws std::runtime_error when SDL
    // cannot draw there.
    void DrawToWindow(SDL_Window* window);
    // Draws on a frame of its own again, of the size last drawn; call before the window closes.
    void DrawToOwnFrame();
    // Shows what was drawn in the window; nothing for a frame of its own.
    void Present();

    int Width() const;
    int Height() const;
    // Makes a new frame of this size (its pixels are cleared); a window's surface follows the window instead.
    void Resize(int width, int height);

    // Starts a frame: fills it with the colour.
    void Clear(Color color);
    // Draws the list's batches in order, its units mapped to pixels.
    void Draw(const DrawList& list, const ScreenMapping& mapping);

    // Keeps a copy of the pixels drawn so far, and puts them back: a frame whose lower layers did not change
    // starts from the copy instead of drawing them again.
    void SaveSnapshot();
    // False when there is no snapshot of the present frame size.
    bool RestoreSnapshot();
    void DropSnapshot() { _snapshot.reset(); }

    // The frame's pixels: rows from the top, Pitch() bytes apart, each pixel a 32-bit ARGB word (SDL's
    // ARGB8888, the layout its blending is fastest on).
    std::span<const std::uint8_t> Pixels() const;
    int Pitch() const;
    Color PixelAt(int x, int y) const;
    // Writes the frame as a PNG file; throws std::runtime_error.
    void SavePng(const std::string& path) const;

    // How many times a texture's pixels were sent to the renderer.
    int UploadCount() const { return _uploadCount; }
    // How many copies of textures at their drawn size were made.
    int SizedCopyCount() const { return _sizedCopyCount; }

private:
    struct RendererCloser {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct TextureCloser {
        void operator()(SDL_Texture* texture) const;
    };
    struct Upload {
        // The texture version this entry describes, and the one its copy at full size holds.
        std::uint64_t version = 0;
        std::uint64_t textureVersion = 0;
        std::uint64_t lastUsedFrame = 0;
        // Every pixel opaque: drawn at full opacity it is copied, not blended, which costs a fraction.
        bool opaque = false;
        // Null while only the copy at the drawn size is needed.
        std::unique_ptr<SDL_Texture, TextureCloser> texture;
        // The texture at the size it is drawn on the screen, and the size it was last asked for.
        std::unique_ptr<SDL_Texture, TextureCloser> sized;
        int sizedWidth = 0;
        int sizedHeight = 0;
        int askedWidth = 0;
        int askedHeight = 0;
        // Where the last quad drawn at its drawn size was placed, in pixels, to tell a moving one.
        struct Placement {
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            bool operator==(const Placement&) const = default;
        };
        Placement placed;
        int framesInPlace = 0;
    };
    // A texture to copy unscaled and its size.
    struct Drawable {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    void MakeFrame(int width, int height);
    // The surface that holds what was drawn: the frame, or the window's pixels read back.
    const SDL_Surface& Shown() const;
    // Marks the upload used this frame and, when the texture's pixels changed, forgets what it held of them.
    void Track(const Texture& texture, Upload& upload);
    // The upload with its copy at full size, sent if needed; null when SDL cannot make it.
    Upload* Uploaded(const Texture& texture);
    // Draws a batch that is one upright quad showing a whole texture as an unscaled copy of the texture at
    // the size it covers; false when the batch is not such a quad or its size is new this frame.
    bool DrawAtDrawnSize(const Texture& texture, Upload& upload, int firstIndex,
                         const std::vector<int>& indices);
    // What draws the texture unscaled over a rectangle of this size: the upload or the copy at a size, made
    // if needed; null while the size is not steady.
    Drawable CopyAtDrawnSize(const Texture& texture, Upload& upload, int width, int height, bool moving);
    SDL_Texture* SizedCopy(const Texture& texture, Upload& upload, int width, int height);
    // An empty texture in the frame's layout; null when SDL cannot make it.
    std::unique_ptr<SDL_Texture, TextureCloser> MakeTexture(int width, int height);
    // Converts RGBA rows into the texture's pixels; false when SDL cannot.
    static bool FillTexture(SDL_Texture& target, const std::uint8_t* rgba, int width, int height, int pitch);
    // The surface drawn on: the frame, or the window's.
    SDL_Surface* Target() const;
    void ReleaseStaleUploads();
    // Puts the upright rectangles of a batch on whole pixels and turns their diagonals the way SDL reads
    // them, into _batchIndices.
    void PrepareUprightRectangles(int firstIndex, int indexCount, const std::vector<int>& indices);

    // The frame of its own; null while drawing on a window.
    SurfacePointer _frame;
    SDL_Window* _window = nullptr;
    std::unique_ptr<SDL_Renderer, RendererCloser> _renderer;
    // A window's pixels read back for Pixels().
    mutable SurfacePointer _readBack;
    SurfacePointer _snapshot;
    std::unordered_map<std::uint64_t, Upload> _uploads;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _batchIndices;
    std::uint64_t _frameNumber = 0;
    int _uploadCount = 0;
    int _sizedCopyCount = 0;
};

} // namespace engine
