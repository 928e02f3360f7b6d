/*
 * Gathers a frame's triangles into shared vertex and index arrays and records which runs of
 * indices use the same texture and clip. Quads go through AddTriangles too, which extends the last
 * batch or starts a new one. Popped clip rectangles stay in the list until Clear, because batches
 * refer to them by index; the stack holds only the indices of the open ones.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clips.clear();
    _clipStack.clear();
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    // Fully transparent triangles change no pixel (an invisible tap zone over the screen): they cost a
    // whole fill each frame for nothing.
    if (indices.empty() || std::all_of(vertices.begin(), vertices.end(),
                                       [](const Vertex& vertex) { return vertex.color.a <= 0.0f; })) {
        return;
    }
    // Shifts the call's own indices to the shared array: with 8 vertices already held, 0, 1, 2
    // become 8, 9, 10.
    int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    int first = static_cast<int>(_indices.size());
    for (int index : indices) {
        _indices.push_back(base + index);
    }
    int clip = CurrentClip();
    // Only the last batch may grow: joining an earlier one would draw these triangles beneath what
    // was added in between.
    if (!_batches.empty() && _batches.back().texture == texture && _batches.back().clipIndex == clip) {
        _batches.back().indexCount += static_cast<int>(indices.size());
    } else {
        _batches.push_back({texture, first, static_cast<int>(indices.size()), clip});
    }
}

void DrawList::AddQuad(const Texture* texture, const Vector2 (&corners)[4], Color color, Rect uv) {
    const Vertex vertices[4] = {
        {corners[0], color, {uv.x, uv.y}},
        {corners[1], color, {uv.XMax(), uv.y}},
        {corners[2], color, {uv.XMax(), uv.YMax()}},
        {corners[3], color, {uv.x, uv.YMax()}},
    };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, vertices, indices);
}

void DrawList::PushClip(Rect clip) {
    if (!_clipStack.empty()) {
        const Rect& outer = _clips[static_cast<std::size_t>(_clipStack.back())];
        float left = std::max(outer.x, clip.x);
        float bottom = std::max(outer.y, clip.y);
        float right = std::min(outer.XMax(), clip.XMax());
        float top = std::min(outer.YMax(), clip.YMax());
        // Rectangles that do not meet give an empty clip, not a negative size: 0 to 10 against 20
        // to 30 has left 20, right 10 and width 0.
        clip = Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
    }
    _clips.push_back(clip);
    _clipStack.push_back(static_cast<int>(_clips.size()) - 1);
}

void DrawList::PopClip() {
    if (!_clipStack.empty()) {
        _clipStack.pop_back();
    }
}

} // namespace engine
