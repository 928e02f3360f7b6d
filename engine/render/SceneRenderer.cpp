/*
 * Draws the scene as a stack of passes, the main camera's sprites first and then the canvases, and
 * redraws only what changed. Each call builds the whole stack into one frame record and compares
 * it with the record of the call before. The lowest pass that differs decides whether anything is
 * drawn and whether the renderer's snapshot can stand in for the passes beneath it. The two
 * records then swap roles, so the comparison relies on both being filled by the same build step.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/graphics/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

SceneRenderer::SceneRenderer(int width, int height) : _renderer(width, height) {}

// Hands out the next pass slot with an emptied list. Slots at or past passCount are leftovers from
// earlier frames, so passCount, not the vector's size, tells which are live. The mapping and
// firstTexture keep their old values until the build sets them.
SceneRenderer::Pass& SceneRenderer::NextPass(Frame& frame) {
    if (frame.passCount == frame.passes.size()) {
        frame.passes.emplace_back();
    }
    Pass& pass = frame.passes[frame.passCount++];
    pass.list.Clear();
    return pass;
}

void SceneRenderer::Build(Frame& frame) {
    frame.width = _renderer.Width();
    frame.height = _renderer.Height();
    frame.passCount = 0;
    frame.textures.clear();
    Camera* camera = Camera::Main();
    // Without a main camera there is no world pass, but the canvases are still drawn, over black.
    frame.background = camera ? camera->backgroundColor() : Color::Black();
    if (camera) {
        Pass& world = NextPass(frame);
        world.mapping = camera->Mapping(frame.width, frame.height);
        SpriteRenderer::CollectInDrawOrder(_sprites);
        for (const SpriteRenderer* sprite : _sprites) {
            sprite->Populate(world.list);
        }
    }
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        Pass& pass = NextPass(frame);
        pass.mapping = canvas->Mapping();
        canvas->BuildDrawList(pass.list);
    }
    // Notes each texture's id and version as of this build. A texture whose pixels changed leaves
    // the draw list identical, so only the version reveals it, and the later comparison never has
    // to follow texture pointers kept from the previous frame.
    for (std::size_t index = 0; index < frame.passCount; ++index) {
        frame.passes[index].firstTexture = frame.textures.size();
        for (const DrawList::Batch& batch : frame.passes[index].list.Batches()) {
            if (batch.texture) {
                frame.textures.push_back({batch.texture->Id(), batch.texture->Version()});
            }
        }
    }
}

bool SceneRenderer::SameLists(const DrawList& left, const DrawList& right) {
    const auto& leftVertices = left.Vertices();
    const auto& rightVertices = right.Vertices();
    const auto& leftBatches = left.Batches();
    const auto& rightBatches = right.Batches();
    // Sizes are compared first because the byte comparison and the batch loop read both sides by
    // the left one's size.
    if (leftVertices.size() != rightVertices.size() || left.Indices() != right.Indices() ||
        leftBatches.size() != rightBatches.size() || left.Clips() != right.Clips()) {
        return false;
    }
    // Vertices are plain floats: comparing their bytes is exact and much faster than field by field.
    if (!leftVertices.empty() &&
        std::memcmp(leftVertices.data(), rightVertices.data(), leftVertices.size() * sizeof(Vertex)) != 0) {
        return false;
    }
    for (std::size_t index = 0; index < leftBatches.size(); ++index) {
        const DrawList::Batch& a = leftBatches[index];
        const DrawList::Batch& b = rightBatches[index];
        if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount ||
            a.clipIndex != b.clipIndex) {
            return false;
        }
    }
    return true;
}

// The index must be below both pass counts. A pass's textures run up to the next live pass's
// firstTexture, or to the end for the last: with starts 0 and 3 and five textures, pass 0 owns 0
// to 2 and pass 1 owns 3 and 4. The lengths must match before std::equal, which doesn't check the
// right-hand range.
bool SceneRenderer::SamePass(const Frame& left, const Frame& right, std::size_t index) {
    const Pass& a = left.passes[index];
    const Pass& b = right.passes[index];
    const std::size_t aEnd =
        index + 1 < left.passCount ? left.passes[index + 1].firstTexture : left.textures.size();
    const std::size_t bEnd =
        index + 1 < right.passCount ? right.passes[index + 1].firstTexture : right.textures.size();
    return a.mapping == b.mapping && aEnd - a.firstTexture == bEnd - b.firstTexture &&
           std::equal(left.textures.begin() + static_cast<std::ptrdiff_t>(a.firstTexture),
                      left.textures.begin() + static_cast<std::ptrdiff_t>(aEnd),
                      right.textures.begin() + static_cast<std::ptrdiff_t>(b.firstTexture)) &&
           SameLists(a.list, b.list);
}

// Size and background lie beneath every pass, so a difference there counts as a change from pass
// 0.
std::size_t SceneRenderer::FirstChangedPass(const Frame& left, const Frame& right) {
    if (left.width != right.width || left.height != right.height || left.background != right.background) {
        return 0;
    }
    const std::size_t shared = std::min(left.passCount, right.passCount);
    for (std::size_t index = 0; index < shared; ++index) {
        if (!SamePass(left, right, index)) {
            return index;
        }
    }
    // Equal frames give one more than the pass count, because the count itself already means that
    // passes were added or removed on top: going from three passes to two gives 2, which still
    // calls for a redraw.
    return left.passCount == right.passCount ? left.passCount + 1 : shared;
}

bool SceneRenderer::RenderFrame(bool force) {
    Build(_current);
    const std::size_t firstChanged = !_hasDrawn || force ? 0 : FirstChangedPass(_current, _previous);
    const bool changed = firstChanged <= _current.passCount;
    if (changed) {
        // The snapshot holds the passes below _snapshotPasses as they were; it serves while none of them
        // changed.
        std::size_t start = 0;
        // The snapshot is usable only if every pass in it is unchanged. With three passes of which
        // only the top one keeps changing, the first such frame draws 0 and 1, saves them and
        // draws 2; the next restores them and draws just 2.
        if (_snapshotPasses > 0 && firstChanged >= _snapshotPasses && _renderer.RestoreSnapshot()) {
            start = _snapshotPasses;
        } else {
            _snapshotPasses = 0;
            _renderer.DropSnapshot();
            _renderer.Clear(_current.background);
        }
        for (std::size_t index = start; index < _current.passCount; ++index) {
            // The passes below the first that changed stay still while the ones above it move: keep them.
            if (index == firstChanged && index > start) {
                // Must come before this pass is drawn, while the frame holds exactly the passes
                // below it.
                _renderer.SaveSnapshot();
                _snapshotPasses = index;
            }
            _renderer.Draw(_current.passes[index].list, _current.passes[index].mapping);
            ++_drawnPasses;
        }
        _hasDrawn = true;
        ++_drawnFrames;
    }
    // The frame just built becomes the one the next is compared with; its buffers are reused.
    std::swap(_current, _previous);
    return changed;
}

} // namespace engine
