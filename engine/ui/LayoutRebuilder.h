#pragma once

namespace engine {

class RectTransform;

// Runs layout: layout groups place and size their children, size fitters size their own object, both from
// what the layout sources underneath ask for. Work is done only where something changed: a change marks the
// topmost layout above it, and pending marks are rebuilt once before a frame is drawn or a pointer event is
// hit-tested. Widths are settled over the whole marked tree before heights, so text wraps to its final width.
class LayoutRebuilder {
public:
    // Lays out the subtree under the rect now (the game calls it to read sizes right after changing texts).
    static void ForceRebuildImmediate(RectTransform& rect);
    // Asks for a rebuild of the layout that the rect takes part in, before the next frame is drawn.
    static void MarkForRebuild(RectTransform& rect);
    // Rebuilds every marked layout, and those whose children were added, removed, reordered or (de)activated.
    // While a rebuild runs, the sizes it sets mark nothing.
    static void RebuildPending();
};

} // namespace engine
