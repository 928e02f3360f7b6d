/*
 * Collects marked layouts and rebuilds each marked subtree once. A mark climbs the chain of
 * enabled groups and records the topmost object; the pending pass polls the controllers for
 * hierarchy changes, then rebuilds the roots that have no other root above them. A rebuild
 * flattens the subtree into nodes, then settles widths and after them heights, applying fitters
 * before groups arrange. The rebuilding flag and the pending list are plain shared state, so all
 * calls belong on one thread.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine {

namespace {

// Set while a rebuild runs, so that size changes made by layout itself don't mark it again.
bool rebuilding = false;
// Topmost objects waiting for a rebuild, without duplicates. An entry may be destroyed while it
// waits, so each is tested before use.
std::vector<Ref<RectTransform>> pending;

template <class T> T* EnabledComponent(const GameObject& object) {
    for (const auto& component : object.Components()) {
        auto* typed = dynamic_cast<T*>(component.get());
        if (typed && !typed->IsPendingDestroy() && typed->isActiveAndEnabled()) {
            return typed;
        }
    }
    return nullptr;
}

bool IgnoresLayout(const GameObject& object) {
    auto* element = EnabledComponent<LayoutElement>(object);
    return element && element->ignoreLayout();
}

// One object of a subtree being laid out, with what layout needs of it gathered once per rebuild.
struct LayoutNode {
    RectTransform* rect;
    LayoutGroup* group;
    ContentSizeFitter* fitter;
    // Start of this node's run in LayoutTree::sources; the run is unbroken because an object's
    // sources are added before its children are visited.
    int firstSource;
    int sourceCount;
    int firstChild; // into LayoutTree::children
    int childCount;
    LayoutSizes measured[2];
    bool isMeasured[2];
};

// The subtree in parents-first order. Valid for one rebuild only: nothing is added or destroyed meanwhile.
struct LayoutTree {
    std::vector<LayoutNode> nodes;
    std::vector<LayoutSource*> sources;
    std::vector<int> children;
};

// Adds the active objects below this one to the tree, depth first, and returns this object's node
// index, or -1 when it has none. An object without a RectTransform gets no node, but its children
// are still visited.
int Collect(GameObject& object, LayoutTree& tree) {
    if (!object.activeInHierarchy() || object.IsPendingDestroy()) {
        return -1;
    }
    auto* rect = object.GetComponent<RectTransform>();
    int index = -1;
    if (rect) {
        index = static_cast<int>(tree.nodes.size());
        LayoutNode node{rect,
                        EnabledComponent<LayoutGroup>(object),
                        EnabledComponent<ContentSizeFitter>(object),
                        static_cast<int>(tree.sources.size()),
                        0,
                        0,
                        0,
                        {},
                        {false, false}};
        for (const auto& component : object.Components()) {
            auto* source = dynamic_cast<LayoutSource*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (source && !component->IsPendingDestroy() && (!behaviour || behaviour->isActiveAndEnabled())) {
                tree.sources.push_back(source);
                ++node.sourceCount;
            }
        }
        // Added before the recursion, which is what puts parents ahead of their children.
        tree.nodes.push_back(node);
    }
    // Held locally because the recursion appends to tree.children too; copying the list in
    // afterwards keeps each node's children side by side.
    std::vector<int> layoutChildren;
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        int childIndex = Collect(child, tree);
        // A child that ignores layout is left out of the group's list only; its node stays, so
        // layout inside it still runs.
        if (childIndex >= 0 && index >= 0 && tree.nodes[static_cast<std::size_t>(index)].group &&
            !IgnoresLayout(child)) {
            layoutChildren.push_back(childIndex);
        }
    }
    if (index >= 0) {
        // Looked up again by index, as nodes added by the recursion may have moved the vector's
        // storage.
        LayoutNode& node = tree.nodes[static_cast<std::size_t>(index)];
        node.firstChild = static_cast<int>(tree.children.size());
        node.childCount = static_cast<int>(layoutChildren.size());
        tree.children.insert(tree.children.end(), layoutChildren.begin(), layoutChildren.end());
    }
    return index;
}

LayoutSizes Measure(LayoutTree& tree, int index, Axis axis);

std::vector<LayoutChild> ChildrenOf(LayoutTree& tree, int index, Axis axis) {
    const LayoutNode& node = tree.nodes[static_cast<std::size_t>(index)];
    std::vector<LayoutChild> children;
    children.reserve(static_cast<std::size_t>(node.childCount));
    for (int i = 0; i < node.childCount; ++i) {
        int child = tree.children[static_cast<std::size_t>(node.firstChild + i)];
        children.push_back({tree.nodes[static_cast<std::size_t>(child)].rect, Measure(tree, child, axis)});
    }
    return children;
}

// Per size: the answer of the highest priority that has one, the largest among equals; 0 when none has.
class SizeCombiner {
public:
    void Consider(const LayoutSizes& sizes, int priority) {
        Take(0, sizes.minimum, priority);
        Take(1, sizes.preferred, priority);
        Take(2, sizes.flexible, priority);
    }
    // Preferred is lifted to the minimum, since the two can come from different sources: minimum
    // 50 and preferred 30 give 50 for both.
    LayoutSizes Result() const { return {_values[0], std::max(_values[0], _values[1]), _values[2]}; }

private:
    void Take(int slot, float value, int priority) {
        if (value < 0.0f) {
            return;
        }
        // Each size is decided separately. A preferred 120 at priority 0 loses to 80 at priority
        // 1, while a minimum left unset at priority 1 still comes from priority 0.
        if (priority > _priorities[slot] || (priority == _priorities[slot] && value > _values[slot])) {
            _values[slot] = value;
            _priorities[slot] = priority;
        }
    }

    float _values[3] = {0.0f, 0.0f, 0.0f};
    int _priorities[3] = {INT_MIN, INT_MIN, INT_MIN};
};

// Measures a node from its group and its sources, calling itself through ChildrenOf for the
// group's children. The result is cached per axis, so a node is worked out once in a rebuild
// however many ancestors ask.
LayoutSizes Measure(LayoutTree& tree, int index, Axis axis) {
    int slot = static_cast<int>(axis);
    if (tree.nodes[static_cast<std::size_t>(index)].isMeasured[slot]) {
        return tree.nodes[static_cast<std::size_t>(index)].measured[slot];
    }
    SizeCombiner combiner;
    if (LayoutGroup* group = tree.nodes[static_cast<std::size_t>(index)].group) {
        std::vector<LayoutChild> children = ChildrenOf(tree, index, axis);
        // The group's own answer counts at priority 0, so a layout element at its default priority
        // of 1 overrides it.
        combiner.Consider(group->Measure(axis, children), 0);
    }
    LayoutNode& node = tree.nodes[static_cast<std::size_t>(index)];
    // The vertical pass runs after widths are arranged, so this is the final width that heights
    // are measured against.
    float width = node.rect->Size().x;
    for (int i = 0; i < node.sourceCount; ++i) {
        LayoutSource* source = tree.sources[static_cast<std::size_t>(node.firstSource + i)];
        combiner.Consider(axis == Axis::Horizontal ? source->MeasureWidth() : source->MeasureHeight(width),
                          source->LayoutPriority());
    }
    node.measured[slot] = combiner.Result();
    node.isMeasured[slot] = true;
    return node.measured[slot];
}

void LayOutAxis(LayoutTree& tree, Axis axis) {
    int count = static_cast<int>(tree.nodes.size());
    // Fitters children first: a fitted parent that leaves its children's sizes alone measures their final
    // sizes. Groups parents first: a child group arranges inside the size its parent gave it.
    for (int i = count - 1; i >= 0; --i) {
        ContentSizeFitter* fitter = tree.nodes[static_cast<std::size_t>(i)].fitter;
        if (fitter && fitter->Fits(axis)) {
            fitter->Apply(axis, Measure(tree, i, axis));
        }
    }
    for (int i = 0; i < count; ++i) {
        if (LayoutGroup* group = tree.nodes[static_cast<std::size_t>(i)].group) {
            std::vector<LayoutChild> children = ChildrenOf(tree, i, axis);
            group->Arrange(axis, children);
        }
    }
}

// Keeps the previous flag value, so a rebuild started inside another one doesn't clear the flag
// for the outer one.
void Rebuild(RectTransform& root) {
    bool wasRebuilding = rebuilding;
    rebuilding = true;
    LayoutTree tree;
    Collect(root.gameObject(), tree);
    LayOutAxis(tree, Axis::Horizontal);
    LayOutAxis(tree, Axis::Vertical);
    rebuilding = wasRebuilding;
}

bool IsPending(const GameObject& object) {
    return std::any_of(pending.begin(), pending.end(), [&object](const Ref<RectTransform>& rect) {
        return rect && &rect->gameObject() == &object;
    });
}

} // namespace

// Starts at this rect without climbing to the groups above it, and leaves pending marks in place.
void LayoutRebuilder::ForceRebuildImmediate(RectTransform& rect) {
    Rebuild(rect);
}

void LayoutRebuilder::MarkForRebuild(RectTransform& rect) {
    if (rebuilding) {
        return;
    }
    GameObject* object = &rect.gameObject();
    GameObject* parent = object->Parent();
    bool parentArranges = parent && EnabledComponent<LayoutGroup>(*parent);
    if (!parentArranges && !EnabledComponent<LayoutController>(*object)) {
        return; // nothing lays out from this object's sizes
    }
    // A group's size can affect the group holding it, so the climb goes on while the parent has an
    // enabled group. For a text in a row in a column, the column is recorded.
    while (object->Parent() && EnabledComponent<LayoutGroup>(*object->Parent())) {
        object = object->Parent();
    }
    if (!IsPending(*object)) {
        pending.emplace_back(object->GetComponent<RectTransform>());
    }
}

void LayoutRebuilder::RebuildPending() {
    if (rebuilding) {
        return;
    }
    // Polled before the empty check, because a hierarchy change may be the only reason for a
    // rebuild.
    for (LayoutController* controller : LayoutController::Enabled()) {
        if (controller->TakeHierarchyChange()) {
            MarkForRebuild(controller->rectTransform());
        }
    }
    if (pending.empty()) {
        return;
    }
    std::vector<Ref<RectTransform>> roots;
    // Takes the whole batch and leaves the pending list empty for later marks.
    roots.swap(pending);
    for (const Ref<RectTransform>& root : roots) {
        if (!root || !root->gameObject().activeInHierarchy()) {
            continue;
        }
        bool insideAnother = false;
        // Checks every ancestor, not just groups: a rebuild covers the whole active subtree, so a
        // root below another root would be laid out twice.
        for (GameObject* above = root->gameObject().Parent(); above && !insideAnother;
             above = above->Parent()) {
            insideAnother = std::any_of(roots.begin(), roots.end(), [above](const Ref<RectTransform>& other) {
                return other && &other->gameObject() == above;
            });
        }
        if (!insideAnother) {
            Rebuild(*root);
        }
    }
}

} // namespace engine
