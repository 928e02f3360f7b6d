/*
 * Spawns the named template as a child of the given parent, then overwrites the pose the copy came
 * with; the component overload in the header builds on this one.
 */
#include "game/extensions/SpawnPrefabExtensions.h"

#include "engine/core/Templates.h"

namespace varmo {

engine::GameObject& SpawnPrefabExtensions::SpawnUIPrefab(const std::string& templateName,
                                                         engine::GameObject& parent) {
    engine::GameObject& copy = engine::Templates::Current().Spawn(templateName, &parent);
    engine::Transform& transform = copy.transform();
    transform.SetPosition(engine::Vector3());
    transform.SetRotation(0.0f);
    transform.SetLocalScale(engine::Vector3::One());
    return copy;
}

} // namespace varmo
