#include "engine/render/Renderer.h"

#include "engine/graphics/ColorBytes.h"
#include "engine/graphics/Texture.h"
#include "engine/render/DrawList.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// An upload not drawn for this many rendered frames is dropped; a texture that comes back is sent again.
constexpr std::uint64_t uploadLifetimeFrames = 300;
// A quad drawn in one place for this many frames has stopped moving and gets a copy of its exact size.
constexpr int framesStillForExactCopy = 10;

// Whether four corners, in order around the outline, make an upright rectangle on the screen.
bool IsUprightRectangle(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const SDL_FPoint& d) {
    return (a.x == b.x && c.x == d.x && b.y == c.y && d.y == a.y) ||
           (a.y == b.y && c.y == d.y && b.x == c.x && d.x == a.x);
}

// Copies the pixels of one surface onto another of the same size and format, row by row (their pitches may
// differ).
void CopyPixels(const SDL_Surface& from, SDL_Surface& to) {
    const std::size_t rowBytes = static_cast<std::size_t>(from.w) * from.format->BytesPerPixel;
    for (int row = 0; row < from.h; ++row) {
        std::memcpy(static_cast<std::uint8_t*>(to.pixels) + static_cast<std::size_t>(row) * to.pitch,
                    static_cast<const std::uint8_t*>(from.pixels) +
                        static_cast<std::size_t>(row) * from.pitch,
                    rowBytes);
    }
}

} // namespace

void Renderer::RendererCloser::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}
void Renderer::TextureCloser::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

Renderer::Renderer(int width, int height) {
    MakeFrame(width, height);
}

Renderer::~Renderer() {
    // Uploads belong to the renderer and must go first.
    _uploads.clear();
    _renderer.reset();
}

void Renderer::MakeFrame(int width, int height) {
    _uploads.clear();
    _renderer.reset();
    _frame.reset(SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!_frame) {
        throw std::runtime_error(std::string("the frame cannot be made: ") + SDL_GetError());
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_frame.get()));
    if (!_renderer) {
        throw std::runtime_error(std::string("the software renderer cannot start: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

void Renderer::DrawToWindow(SDL_Window* window) {
    // Without this hint SDL shows a software window's surface through an accelerated renderer, which on a
    // machine without a graphics card loads Mesa for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<SDL_Renderer, RendererCloser> onWindow(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!onWindow) {
        throw std::runtime_error(std::string("the window cannot be drawn on: ") + SDL_GetError());
    }
    _uploads.clear();
    _renderer = std::move(onWindow);
    _frame.reset();
    _window = window;
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_BLEND);
}

void Renderer::DrawToOwnFrame() {
    if (_window) {
        const int width = Width();
        const int height = Height();
        _window = nullptr;
        _readBack.reset();
        MakeFrame(width, height);
    }
}

void Renderer::Present() {
    if (_window) {
        SDL_RenderPresent(_renderer.get());
    }
}

int Renderer::Width() const {
    if (!_window) {
        return _frame->w;
    }
    int width = 0;
    SDL_GetRendererOutputSize(_renderer.get(), &width, nullptr);
    return std::max(width, 1);
}
int Renderer::Height() const {
    if (!_window) {
        return _frame->h;
    }
    int height = 0;
    SDL_GetRendererOutputSize(_renderer.get(), nullptr, &height);
    return std::max(height, 1);
}

void Renderer::Resize(int width, int height) {
    if (!_window && (width != Width() || height != Height())) {
        MakeFrame(width, height);
    }
}

void Renderer::Clear(Color color) {
    ++_frameNumber;
    ReleaseStaleUploads();
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    std::array<std::uint8_t, 4> channels = ColorBytes::Of(color);
    SDL_SetRenderDrawColor(_renderer.get(), channels[0], channels[1], channels[2], channels[3]);
    SDL_RenderClear(_renderer.get());
}

void Renderer::Track(const Texture& texture, Upload& upload) {
    upload.lastUsedFrame = _frameNumber;
    if (upload.version == texture.Version()) {
        return;
    }
    const std::span<const std::uint8_t> pixels = texture.Pixels();
    upload.opaque = true;
    for (std::size_t alpha = 3; alpha < pixels.size() && upload.opaque; alpha += 4) {
        upload.opaque = pixels[alpha] == 255;
    }
    upload.sized.reset();
    upload.askedWidth = 0;
    upload.askedHeight = 0;
    upload.version = texture.Version();
}

Renderer::Upload* Renderer::Uploaded(const Texture& texture) {
    Upload& upload = _uploads[texture.Id()];
    Track(texture, upload);
    if (upload.texture && upload.textureVersion == upload.version) {
        return &upload;
    }
    int width = 0;
    int height = 0;
    if (upload.texture) {
        SDL_QueryTexture(upload.texture.get(), nullptr, nullptr, &width, &height);
    }
    if (!upload.texture || width != texture.Width() || height != texture.Height()) {
        upload.texture = MakeTexture(texture.Width(), texture.Height());
        if (!upload.texture) {
            _uploads.erase(texture.Id());
            return nullptr;
        }
    }
    if (!FillTexture(*upload.texture, texture.Pixels().data(), texture.Width(), texture.Height(),
                     texture.Width() * 4)) {
        _uploads.erase(texture.Id());
        return nullptr;
    }
    upload.textureVersion = upload.version;
    ++_uploadCount;
    return &upload;
}

std::unique_ptr<SDL_Texture, Renderer::TextureCloser> Renderer::MakeTexture(int width, int height) {
    // Streaming, so that an upload converts straight into the texture's own pixels.
    std::unique_ptr<SDL_Texture, TextureCloser> made(SDL_CreateTexture(
        _renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (made) {
        SDL_SetTextureScaleMode(made.get(), SDL_ScaleModeLinear);
    }
    return made;
}

bool Renderer::FillTexture(SDL_Texture& target, const std::uint8_t* rgba, int width, int height, int pitch) {
    void* pixels = nullptr;
    int targetPitch = 0;
    if (SDL_LockTexture(&target, nullptr, &pixels, &targetPitch) != 0) {
        return false;
    }
    const int converted = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, pitch,
                                            SDL_PIXELFORMAT_ARGB8888, pixels, targetPitch);
    SDL_UnlockTexture(&target);
    return converted == 0;
}

Renderer::Drawable Renderer::CopyAtDrawnSize(const Texture& texture, Upload& upload, int width, int height,
                                             bool moving) {
    // A quad that moves between pixels grows and shrinks by a pixel as its edges round: it keeps the copy it
    // has, drawn unscaled, rather than making a new one each frame. Once still it gets its exact size.
    auto serves = [width, height, moving](int copyWidth, int copyHeight) {
        return (copyWidth == width && copyHeight == height) ||
               (moving && std::abs(copyWidth - width) <= 1 && std::abs(copyHeight - height) <= 1);
    };
    if (upload.sized && serves(upload.sizedWidth, upload.sizedHeight)) {
        return {upload.sized.get(), upload.sizedWidth, upload.sizedHeight};
    }
    if (upload.texture && upload.textureVersion == upload.version &&
        serves(texture.Width(), texture.Height())) {
        return {upload.texture.get(), texture.Width(), texture.Height()};
    }
    if (width == texture.Width() && height == texture.Height()) {
        Upload* whole = Uploaded(texture);
        return {whole ? whole->texture.get() : nullptr, width, height};
    }
    return {SizedCopy(texture, upload, width, height), width, height};
}

SDL_Texture* Renderer::SizedCopy(const Texture& texture, Upload& upload, int width, int height) {
    if (upload.sized && upload.sizedWidth == width && upload.sizedHeight == height) {
        return upload.sized.get();
    }
    // A picture seen for the first time is copied at once: drawing it scaled costs more than the copy. A
    // size met later may be one step of a zoom: it is drawn scaled until it holds a frame.
    const bool firstSight = !upload.texture && upload.askedWidth == 0 && upload.askedHeight == 0;
    const bool steady = firstSight || (upload.askedWidth == width && upload.askedHeight == height);
    upload.askedWidth = width;
    upload.askedHeight = height;
    if (!steady || width > Texture::maximumSide || height > Texture::maximumSide) {
        return nullptr;
    }
    // The copy at full size goes first, so that the two are never held together; it is sent again only if
    // the texture is drawn at another size.
    upload.texture.reset();
    upload.sized.reset();
    // Stretched in the texture's own layout: the filter treats every channel alike, so converting after it
    // gives the same pixels, and no full-size converted copy is made.
    SurfacePointer source(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(texture.Pixels().data()), texture.Width(), texture.Height(), 32,
        texture.Width() * 4, SDL_PIXELFORMAT_RGBA32));
    SurfacePointer sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!source || !sized || SDL_SoftStretchLinear(source.get(), nullptr, sized.get(), nullptr) != 0) {
        return nullptr;
    }
    upload.sized = MakeTexture(width, height);
    if (!upload.sized || !FillTexture(*upload.sized, static_cast<const std::uint8_t*>(sized->pixels), width,
                                      height, sized->pitch)) {
        upload.sized.reset();
        return nullptr;
    }
    upload.sizedWidth = width;
    upload.sizedHeight = height;
    ++_sizedCopyCount;
    return upload.sized.get();
}

bool Renderer::DrawAtDrawnSize(const Texture& texture, Upload& upload, int firstIndex,
                               const std::vector<int>& indices) {
    // Two triangles over four distinct corners of an upright rectangle, one colour, the whole texture.
    const int* pair = indices.data() + firstIndex;
    int corners[4] = {pair[0], pair[1], pair[2], -1};
    for (int position = 3; position < 6; ++position) {
        if (pair[position] != corners[0] && pair[position] != corners[1] && pair[position] != corners[2]) {
            if (corners[3] >= 0 && corners[3] != pair[position]) {
                return false;
            }
            corners[3] = pair[position];
        }
    }
    if (corners[3] < 0) {
        return false;
    }
    const SDL_Vertex& first = _vertices[static_cast<std::size_t>(corners[0])];
    float left = first.position.x;
    float right = left;
    float top = first.position.y;
    float bottom = top;
    for (int corner : corners) {
        const SDL_Vertex& vertex = _vertices[static_cast<std::size_t>(corner)];
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
        if (std::memcmp(&vertex.color, &first.color, sizeof first.color) != 0) {
            return false;
        }
    }
    bool flipX = false;
    bool flipY = false;
    for (int corner : corners) {
        const SDL_Vertex& vertex = _vertices[static_cast<std::size_t>(corner)];
        const bool atLeft = vertex.position.x == left;
        const bool atTop = vertex.position.y == top;
        if ((!atLeft && vertex.position.x != right) || (!atTop && vertex.position.y != bottom) ||
            (vertex.tex_coord.x != 0.0f && vertex.tex_coord.x != 1.0f) ||
            (vertex.tex_coord.y != 0.0f && vertex.tex_coord.y != 1.0f)) {
            return false;
        }
        if (atLeft && atTop) {
            flipX = vertex.tex_coord.x == 1.0f;
            flipY = vertex.tex_coord.y == 1.0f;
        }
    }
    // Mirrored, not turned: every corner shows the texture corner its place says.
    for (int corner : corners) {
        const SDL_Vertex& vertex = _vertices[static_cast<std::size_t>(corner)];
        const bool atLeft = vertex.position.x == left;
        const bool atTop = vertex.position.y == top;
        if (vertex.tex_coord.x != (atLeft == flipX ? 1.0f : 0.0f) ||
            vertex.tex_coord.y != (atTop == flipY ? 1.0f : 0.0f)) {
            return false;
        }
    }
    // Whole pixels: quads that share an edge round it the same way, so no gap opens between them.
    const SDL_Rect target{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                          static_cast<int>(std::lround(right)) - static_cast<int>(std::lround(left)),
                          static_cast<int>(std::lround(bottom)) - static_cast<int>(std::lround(top))};
    if (target.w <= 0 || target.h <= 0) {
        return true;
    }
    const Upload::Placement placement{target.x, target.y, target.w, target.h};
    if (placement == upload.placed) {
        upload.framesInPlace = std::min(upload.framesInPlace + 1, framesStillForExactCopy);
    } else {
        upload.placed = placement;
        upload.framesInPlace = 0;
    }
    // A slow move holds some frames in place between steps.
    const bool moving = upload.framesInPlace < framesStillForExactCopy;
    const Drawable drawn = CopyAtDrawnSize(texture, upload, target.w, target.h, moving);
    if (!drawn.texture) {
        return false;
    }
    const SDL_Rect placed{target.x, target.y, drawn.width, drawn.height};
    SDL_SetTextureColorMod(drawn.texture, first.color.r, first.color.g, first.color.b);
    SDL_SetTextureAlphaMod(drawn.texture, first.color.a);
    SDL_SetTextureBlendMode(drawn.texture,
                            upload.opaque && first.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
        SDL_RenderCopy(_renderer.get(), drawn.texture, nullptr, &placed);
    } else {
        SDL_RenderCopyEx(_renderer.get(), drawn.texture, nullptr, &placed, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(flip));
    }
    return true;
}

void Renderer::ReleaseStaleUploads() {
    std::erase_if(_uploads, [this](const auto& entry) {
        return _frameNumber - entry.second.lastUsedFrame > uploadLifetimeFrames;
    });
}

void Renderer::Draw(const DrawList& list, const ScreenMapping& mapping) {
    const std::vector<Vertex>& source = list.Vertices();
    _vertices.resize(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        Vector2 pixel = mapping.ToScreen(source[i].position);
        const Color& color = source[i].color;
        // The draw list's v grows upwards like its units; texture rows run from the top.
        _vertices[i] = {{pixel.x, pixel.y},
                        {ColorBytes::Channel(color.r), ColorBytes::Channel(color.g),
                         ColorBytes::Channel(color.b), ColorBytes::Channel(color.a)},
                        {source[i].uv.x, 1.0f - source[i].uv.y}};
    }
    const std::vector<int>& indices = list.Indices();
    for (const DrawList::Batch& batch : list.Batches()) {
        if (batch.clipIndex >= 0) {
            Rect clip = mapping.ToScreenRect(list.Clips()[static_cast<std::size_t>(batch.clipIndex)]);
            int left = static_cast<int>(std::lround(clip.x));
            int top = static_cast<int>(std::lround(clip.y));
            SDL_Rect pixels{left, top, static_cast<int>(std::lround(clip.x + clip.width)) - left,
                            static_cast<int>(std::lround(clip.y + clip.height)) - top};
            if (pixels.w <= 0 || pixels.h <= 0) {
                continue;
            }
            SDL_RenderSetClipRect(_renderer.get(), &pixels);
        } else {
            SDL_RenderSetClipRect(_renderer.get(), nullptr);
        }
        if (batch.texture && batch.indexCount == 6) {
            Upload& known = _uploads[batch.texture->Id()];
            Track(*batch.texture, known);
            if (DrawAtDrawnSize(*batch.texture, known, batch.firstIndex, indices)) {
                continue;
            }
        }
        Upload* upload = batch.texture ? Uploaded(*batch.texture) : nullptr;
        if (batch.texture && !upload) {
            continue;
        }
        SDL_Texture* texture = upload ? upload->texture.get() : nullptr;
        if (texture) {
            const bool copied =
                upload->opaque &&
                std::all_of(
                    indices.begin() + batch.firstIndex, indices.begin() + batch.firstIndex + batch.indexCount,
                    [this](int index) { return _vertices[static_cast<std::size_t>(index)].color.a == 255; });
            SDL_SetTextureBlendMode(texture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        PrepareUprightRectangles(batch.firstIndex, batch.indexCount, indices);
        SDL_RenderGeometry(_renderer.get(), texture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _batchIndices.data(), batch.indexCount);
    }
    SDL_RenderSetClipRect(_renderer.get(), nullptr);
    SDL_RenderFlush(_renderer.get());
}

void Renderer::PrepareUprightRectangles(int firstIndex, int indexCount, const std::vector<int>& indices) {
    // SDL's software renderer draws two triangles that make an upright rectangle as one scaled copy of the
    // texture, but reads the texture rectangle wrongly when the shared diagonal runs from the lower left to
    // the upper right on the screen, as it does for every quad made in y-up units. Such a pair (a, b, c),
    // (a, c, d) is given the other diagonal, (b, c, d), (b, d, a): the same rectangle, read right.
    _batchIndices.assign(indices.begin() + firstIndex, indices.begin() + firstIndex + indexCount);
    for (std::size_t first = 0; first + 6 <= _batchIndices.size(); first += 3) {
        int* pair = _batchIndices.data() + first;
        if (pair[0] != pair[3] || pair[2] != pair[4]) {
            continue;
        }
        SDL_FPoint& a = _vertices[static_cast<std::size_t>(pair[0])].position;
        SDL_FPoint& b = _vertices[static_cast<std::size_t>(pair[1])].position;
        SDL_FPoint& c = _vertices[static_cast<std::size_t>(pair[2])].position;
        SDL_FPoint& d = _vertices[static_cast<std::size_t>(pair[5])].position;
        if (!IsUprightRectangle(a, b, c, d)) {
            first += 3;
            continue;
        }
        // SDL cuts the rectangle's corner and its width to whole pixels separately, which can leave a gap of
        // a pixel between rectangles that share an edge (the pieces of a sliced image, a bar and its fill).
        // On whole pixels, a shared edge is the same pixel boundary for both.
        for (SDL_FPoint* corner : {&a, &b, &c, &d}) {
            corner->x = std::round(corner->x);
            corner->y = std::round(corner->y);
        }
        if ((a.x - c.x) * (a.y - c.y) < 0.0f) {
            const int corners[4] = {pair[0], pair[1], pair[2], pair[5]};
            const int turned[6] = {corners[1], corners[2], corners[3], corners[1], corners[3], corners[0]};
            std::copy(std::begin(turned), std::end(turned), pair);
        }
        // SDL pairs triangles from the start of the list; keep in step with it.
        first += 3;
    }
}

SDL_Surface* Renderer::Target() const {
    return _window ? SDL_GetWindowSurface(_window) : _frame.get();
}

void Renderer::SaveSnapshot() {
    SDL_RenderFlush(_renderer.get());
    SDL_Surface* target = Target();
    if (!target) {
        return;
    }
    if (!_snapshot || _snapshot->w != target->w || _snapshot->h != target->h ||
        _snapshot->format->format != target->format->format) {
        _snapshot.reset(SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, target->format->format));
        if (!_snapshot) {
            return;
        }
    }
    CopyPixels(*target, *_snapshot);
}

bool Renderer::RestoreSnapshot() {
    SDL_RenderFlush(_renderer.get());
    SDL_Surface* target = Target();
    if (!target || !_snapshot || _snapshot->w != target->w || _snapshot->h != target->h ||
        _snapshot->format->format != target->format->format) {
        return false;
    }
    ++_frameNumber;
    ReleaseStaleUploads();
    CopyPixels(*_snapshot, *target);
    return true;
}

const SDL_Surface& Renderer::Shown() const {
    SDL_RenderFlush(_renderer.get());
    if (!_window) {
        return *_frame;
    }
    const int width = Width();
    const int height = Height();
    if (!_readBack || _readBack->w != width || _readBack->h != height) {
        _readBack.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    if (!_readBack || SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           _readBack->pixels, _readBack->pitch) != 0) {
        throw std::runtime_error(std::string("the window cannot be read back: ") + SDL_GetError());
    }
    return *_readBack;
}

std::span<const std::uint8_t> Renderer::Pixels() const {
    const SDL_Surface& shown = Shown();
    return {static_cast<const std::uint8_t*>(shown.pixels),
            static_cast<std::size_t>(shown.pitch) * static_cast<std::size_t>(shown.h)};
}

int Renderer::Pitch() const {
    return _window ? Width() * 4 : _frame->pitch;
}

Color Renderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        throw std::out_of_range("pixel outside the frame");
    }
    const SDL_Surface& shown = Shown();
    std::uint32_t pixel = 0;
    std::memcpy(&pixel,
                static_cast<const std::uint8_t*>(shown.pixels) + static_cast<std::size_t>(y) * shown.pitch +
                    x * 4,
                sizeof pixel);
    return {static_cast<float>((pixel >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((pixel >> 8) & 0xFFu) / 255.0f, static_cast<float>(pixel & 0xFFu) / 255.0f,
            static_cast<float>(pixel >> 24) / 255.0f};
}

void Renderer::SavePng(const std::string& path) const {
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&Shown()), path.c_str()) != 0) {
        throw std::runtime_error("the frame cannot be saved to " + path + ": " + IMG_GetError());
    }
}

} // namespace engine
