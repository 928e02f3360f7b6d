#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace varmo {

struct ArtVariant;

// The art overlay: a full-screen illustration of stacked sprite layers over the stage. Each layer's picture
// follows the reader's choices: the main character's skin, a customisable character's variant or its custom
// hair. A choice that is missing, "none chosen" (-1) or outside the layer's pictures leaves that layer out
// (logged); the rest of the art is still drawn.
class ArtHandler : public engine::Behaviour {
public:
    // What the stage builder sets, as an editor would.
    struct Fields {
        // Where the layers are created.
        engine::Ref<engine::GameObject> artParent;
        // The drawing order of a layer whose own order is 0: above the stage cast.
        int baseSortingOrder = 40;
    };

    ArtHandler(engine::GameObject& owner, Fields fields);

    // Builds the handler with an art parent of its own under the parent (the stage camera, so the art always
    // fills the view).
    static ArtHandler& Create(engine::GameObject& parent);

    // Shows entry artId of the open chapter's art list. Art already shown goes first, so two shows in a row
    // never leave the older layers behind. An id outside the list is logged and shows nothing.
    void ShowArt(int artId);
    // Removes every layer of the shown art.
    void UnShowArt();
    // Adds one layer above the base order by orderAdditive.
    void CreateAndSetupImage(std::shared_ptr<engine::Sprite> sprite, int orderAdditive);

    const std::vector<engine::Ref<engine::SpriteRenderer>>& ArtImages() const { return _artImages; }

private:
    struct Choices;
    // The picture position a layer takes from the choices, or -1 when it has none.
    static int PictureOf(const ArtVariant& variant, const Choices& choices);

    Fields _fields;
    std::vector<engine::Ref<engine::SpriteRenderer>> _artImages;
};

} // namespace varmo
