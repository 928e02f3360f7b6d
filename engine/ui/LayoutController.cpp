/*
 * Keeps a list of the enabled layout controllers and marks a layout for rebuild when one is
 * switched on or off. The rebuilder walks that list and asks each controller whether its hierarchy
 * version has moved since it was last asked.
 */
#include "engine/ui/LayoutController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<LayoutController*> enabledControllers;
} // namespace

LayoutController::LayoutController(GameObject& owner)
    : Behaviour(owner), _rectTransform(RectTransform::Of(owner)) {}

void LayoutController::MarkLayoutForRebuild() {
    LayoutRebuilder::MarkForRebuild(_rectTransform);
}

void LayoutController::OnEnable() {
    enabledControllers.push_back(this);
    // Makes the first poll after enabling report a change, whatever version was seen before.
    _hierarchySeen = false;
    MarkLayoutForRebuild();
}

void LayoutController::OnDisable() {
    std::erase(enabledControllers, this);
    // The parent's layout may have sized around what this one produced.
    MarkLayoutForRebuild();
}

const std::vector<LayoutController*>& LayoutController::Enabled() {
    return enabledControllers;
}

bool LayoutController::TakeHierarchyChange() {
    std::uint64_t version = gameObject().HierarchyVersion();
    if (_hierarchySeen && version == _seenHierarchyVersion) {
        return false;
    }
    _hierarchySeen = true;
    _seenHierarchyVersion = version;
    return true;
}

} // namespace engine
