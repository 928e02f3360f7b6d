#pragma once

#include "engine/core/Ref.h"
#include "game/stage/CategoryType.h"

#include <array>

namespace engine {
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace varmo {

// A character rig that the look editor can dress. The editor takes the layers, the shown items and the hair
// colour, moves the rig to its editor pose, paints previews straight into the layers while the reader
// chooses, then hands its choice back with SaveItemsByIndexes and returns the rig to its stage pose. The
// user record is the editor's to write: nothing here stores anything.
class ICustomizable {
public:
    using Renderers = std::array<engine::Ref<engine::SpriteRenderer>, categoryCount>;
    using ItemIndexes = std::array<int, categoryCount>;

    virtual ~ICustomizable() = default;

    // Moves the rig to its editor pose (true) or back to its stage pose (false).
    virtual void SetCustomizationPosition(bool isStart) = 0;
    virtual engine::GameObject& GetGameObject() = 0;
    // The rig's layer of each slot; empty where the rig has none.
    virtual Renderers GetRenderers() = 0;
    // The item shown in each slot (its look item index); 0 where nothing applies.
    virtual ItemIndexes GetItemSpriteIndexes() const = 0;
    virtual int GetHairColorIndex() const = 0;
    // Applies an edited look, in the form GetItemSpriteIndexes returns, to the rig only.
    virtual void SaveItemsByIndexes(const ItemIndexes& indexes, int hairColorIndex) = 0;
};

} // namespace varmo
