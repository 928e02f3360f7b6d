/*
 * Flattens the tree under a canvas into an array in draw order, then walks it forwards to draw and
 * backwards to hit-test. BuildDrawList and Raycast both run pending layout, RefreshTree and
 * ComputeStates in that order, because the states read laid-out rects and share their indices with
 * the nodes. Nodes are kept until the hierarchy version changes, while states are recomputed on
 * each call, so changes to opacity or masks need no notification. Canvases on root objects
 * register in a file-level list while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<Canvas*> enabledCanvases;

// Rects that do not meet give a zero size instead of a negative one: spans 0 to 10 and 20 to 30
// have left 20 and right 10, so the width becomes 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x);
    float bottom = std::max(a.y, b.y);
    float right = std::min(a.XMax(), b.XMax());
    float top = std::min(a.YMax(), b.YMax());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}
} // namespace

Canvas::Canvas(GameObject& owner) : Behaviour(owner), _rectTransform(RectTransform::Of(owner)) {}

Canvas& Canvas::Create(std::string name, int sortingOrder) {
    Canvas& canvas = GameObject::Create(std::move(name)).AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

Canvas* Canvas::Of(const GameObject& object) {
    const GameObject* root = &object;
    while (root->Parent()) {
        root = root->Parent();
    }
    return root->GetComponent<Canvas>();
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    // Sorts a copy, so the list keeps its enabling order, which the stable sort relies on for
    // equal sorting orders.
    std::vector<Canvas*> ordered = enabledCanvases;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->_sortingOrder < b->_sortingOrder; });
    return ordered;
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    Place();
}

// With a centred pivot, half the resolution as position puts the lower-left corner at (0, 0): 1080
// × 1920 is placed at (540, 960).
void Canvas::Place() {
    _rectTransform.SetPivot({0.5f, 0.5f});
    _rectTransform.SetSizeDelta(_referenceResolution);
    _rectTransform.SetAnchoredPosition(_referenceResolution * 0.5f);
}

ScreenMapping Canvas::Mapping() const {
    const Application& application = Application::Current();
    return ScreenMapping::Letterboxed(_referenceResolution, application.ScreenWidth(),
                                      application.ScreenHeight());
}

void Canvas::OnEnable() {
    if (gameObject().Parent()) {
        Log::Warning("A canvas below the root is ignored: " + gameObject().name());
        return;
    }
    Place();
    enabledCanvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabledCanvases, this);
}

void Canvas::LateUpdate() {
    LayoutRebuilder::RebuildPending();
}

void Canvas::RefreshTree() {
    std::uint64_t version = gameObject().HierarchyVersion();
    // The flag forces the first build, since the stored version starts at 0 and could match by
    // chance.
    if (_flattened && version == _flattenedVersion) {
        return;
    }
    _nodes.clear();
    _graphics.clear();
    Flatten(gameObject(), -1);
    _flattenedVersion = version;
    _flattened = true;
}

void Canvas::Flatten(GameObject& object, int parent) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) {
        return;
    }
    int index = static_cast<int>(_nodes.size());
    Node node{object,
              object.GetComponent<RectTransform>(),
              object.GetComponent<CanvasGroup>(),
              object.GetComponent<RectMask>(),
              static_cast<int>(_graphics.size()),
              0,
              parent,
              0};
    // An object's graphics are gathered before its children are visited, so they stay contiguous
    // and firstGraphic with graphicCount is enough to find them.
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            _graphics.emplace_back(graphic);
            ++node.graphicCount;
        }
    }
    _nodes.push_back(std::move(node));
    for (int i = 0; i < object.ChildCount(); ++i) {
        Flatten(object.Child(i), index);
    }
    // Written through the index because the recursion grows _nodes and may move its elements. A
    // leaf at index 4 gets 5.
    _nodes[static_cast<std::size_t>(index)].subtreeEnd = static_cast<int>(_nodes.size());
}

void Canvas::ComputeStates() {
    _states.resize(_nodes.size());
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        NodeState state{1.0f, true, false, {}, false, false, {}};
        // A parent comes before its children in the array, so its state is already final. What it
        // passes down becomes both this node's own clip and the starting point for the node's
        // children; masks starts false because it is not inherited.
        if (node.parent >= 0) {
            const NodeState& above = _states[static_cast<std::size_t>(node.parent)];
            state = {above.alpha, above.blocksRaycasts, above.clipsBelow, above.clipBelow,
                     false,       above.clipsBelow,     above.clipBelow};
        }
        if (CanvasGroup* group = node.group.Get(); group && group->isActiveAndEnabled()) {
            // Opacities multiply down the tree: a 0.5 group inside another 0.5 group gives 0.25.
            state.alpha *= group->alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
        }
        RectMask* mask = node.mask.Get();
        RectTransform* rect = node.rect.Get();
        if (mask && rect && mask->isActiveAndEnabled()) {
            Rect bounds = rect->CanvasBounds();
            // Only the clip for children is narrowed, so a mask does not cut the graphics on its
            // own object.
            state.clipBelow = state.clipsBelow ? Intersect(state.clipBelow, bounds) : bounds;
            state.clipsBelow = true;
            state.masks = true;
        }
        _states[i] = state;
    }
}

void Canvas::BuildDrawList(DrawList& list) {
    LayoutRebuilder::RebuildPending();
    RefreshTree();
    ComputeStates();
    _maskEnds.clear();
    int count = static_cast<int>(_nodes.size());
    for (int i = 0; i < count; ++i) {
        // Closes each mask whose subtree ended before this node. Nested masks may end at the same
        // index, hence the loop.
        while (!_maskEnds.empty() && _maskEnds.back() <= i) {
            list.PopClip();
            _maskEnds.pop_back();
        }
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        const NodeState& state = _states[static_cast<std::size_t>(i)];
        GameObject* object = node.object.Get();
        if (!object || object->IsPendingDestroy() || state.alpha <= 0.0f) {
            // Jumps over the subtree; the loop's increment then lands on subtreeEnd. Children
            // could not be visible anyway, as their opacity is multiplied by this one.
            i = node.subtreeEnd - 1;
            continue;
        }
        for (int g = 0; g < node.graphicCount; ++g) {
            Graphic* graphic = _graphics[static_cast<std::size_t>(node.firstGraphic + g)].Get();
            if (graphic && graphic->isActiveAndEnabled()) {
                graphic->Populate(list, state.alpha);
            }
        }
        // Pushed after the node's own graphics, and only when there are descendants to clip. A
        // mask at index 2 with subtreeEnd 5 clips nodes 3 and 4.
        if (state.masks && node.subtreeEnd > i + 1) {
            list.PushClip(state.clipBelow);
            _maskEnds.push_back(node.subtreeEnd);
        }
    }
    // Masks whose subtree reaches the end of the array are still open here; each push needs its
    // pop.
    for (std::size_t i = 0; i < _maskEnds.size(); ++i) {
        list.PopClip();
    }
}

Graphic* Canvas::Raycast(Vector2 canvasPoint) {
    LayoutRebuilder::RebuildPending();
    RefreshTree();
    ComputeStates();
    // Reverse draw order makes the first hit the topmost one. Opacity is not checked in this walk,
    // so stopping hits on a faded panel takes blocksRaycasts.
    for (int i = static_cast<int>(_nodes.size()) - 1; i >= 0; --i) {
        const Node& node = _nodes[static_cast<std::size_t>(i)];
        const NodeState& state = _states[static_cast<std::size_t>(i)];
        GameObject* object = node.object.Get();
        if (!object || object->IsPendingDestroy() || !state.blocksRaycasts ||
            (state.clipped && !state.clip.Contains(canvasPoint))) {
            continue;
        }
        for (int g = node.graphicCount - 1; g >= 0; --g) {
            Graphic* graphic = _graphics[static_cast<std::size_t>(node.firstGraphic + g)].Get();
            if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget() &&
                graphic->HitTest(canvasPoint)) {
                return graphic;
            }
        }
    }
    return nullptr;
}

} // namespace engine
