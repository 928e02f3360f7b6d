#include "engine/render/SceneRenderer.h"

#include "engine/graphics/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

#include <cstring>
#include <utility>

namespace engine {

SceneRenderer::SceneRenderer(int width, int height) : _renderer(width, height) {}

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
    for (std::size_t index = 0; index < frame.passCount; ++index) {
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

bool SceneRenderer::Same(const Frame& left, const Frame& right) {
    if (left.width != right.width || left.height != right.height || left.background != right.background ||
        left.passCount != right.passCount || left.textures != right.textures) {
        return false;
    }
    for (std::size_t index = 0; index < left.passCount; ++index) {
        if (!(left.passes[index].mapping == right.passes[index].mapping) ||
            !SameLists(left.passes[index].list, right.passes[index].list)) {
            return false;
        }
    }
    return true;
}

bool SceneRenderer::RenderFrame(bool force) {
    Build(_current);
    bool changed = !_hasDrawn || !Same(_current, _previous);
    if (changed || force) {
        _renderer.Clear(_current.background);
        for (std::size_t index = 0; index < _current.passCount; ++index) {
            _renderer.Draw(_current.passes[index].list, _current.passes[index].mapping);
        }
        _hasDrawn = true;
        ++_drawnFrames;
    }
    // The frame just built becomes the one the next is compared with; its buffers are reused.
    std::swap(_current, _previous);
    return changed || force;
}

} // namespace engine
