#pragma once

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenMapping.h"

#include <cstdint>
#include <vector>

namespace engine {

class SpriteRenderer;

// Draws the running game's frame: the main camera's background and the world's sprites, then every canvas
// of the interface on top, each through its own letter-boxed mapping. The draw lists are rebuilt every frame,
// which is cheap; pixels are made only when the lists, the pixels of their textures or the frame size differ
// from the last drawn frame, so a still screen costs no pixel work.
class SceneRenderer {
public:
    SceneRenderer(int width, int height);

    Renderer& GetRenderer() { return _renderer; }
    const Renderer& GetRenderer() const { return _renderer; }
    void Resize(int width, int height) { _renderer.Resize(width, height); }

    // Builds this frame's lists and draws them if anything changed, or in any case when forced; true when it
    // drew.
    bool RenderFrame(bool force = false);
    // How many frames were drawn into pixels.
    std::uint64_t DrawnFrameCount() const { return _drawnFrames; }

private:
    struct Pass {
        DrawList list;
        ScreenMapping mapping;
    };
    struct TextureState {
        std::uint64_t id;
        std::uint64_t version;
        bool operator==(const TextureState&) const = default;
    };
    struct Frame {
        int width = 0;
        int height = 0;
        Color background;
        std::vector<Pass> passes;
        std::size_t passCount = 0;
        std::vector<TextureState> textures;
    };

    void Build(Frame& frame);
    Pass& NextPass(Frame& frame);
    static bool SameLists(const DrawList& left, const DrawList& right);
    static bool Same(const Frame& left, const Frame& right);

    Renderer _renderer;
    Frame _current;
    Frame _previous;
    bool _hasDrawn = false;
    std::uint64_t _drawnFrames = 0;
    std::vector<SpriteRenderer*> _sprites;
};

} // namespace engine
