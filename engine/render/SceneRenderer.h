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
// from the last drawn frame, so a still screen costs no pixel work. When only upper passes changed (a line
// typing over a still stage), the frame starts from a snapshot of the passes below instead of drawing them.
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
    // How many passes were drawn, over all frames (a pass restored from the snapshot is not drawn).
    std::uint64_t DrawnPassCount() const { return _drawnPasses; }

private:
    struct Pass {
        DrawList list;
        ScreenMapping mapping;
        // Where this pass's texture states start in the frame's list of them.
        std::size_t firstTexture = 0;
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
    // The first pass of left that differs from right's: 0 when the whole frame differs, passCount + 1 when
    // nothing does.
    static std::size_t FirstChangedPass(const Frame& left, const Frame& right);
    static bool SamePass(const Frame& left, const Frame& right, std::size_t index);

    Renderer _renderer;
    Frame _current;
    Frame _previous;
    bool _hasDrawn = false;
    std::uint64_t _drawnFrames = 0;
    std::uint64_t _drawnPasses = 0;
    // The passes below this one are in the renderer's snapshot; 0 for none.
    std::size_t _snapshotPasses = 0;
    std::vector<SpriteRenderer*> _sprites;
};

} // namespace engine
