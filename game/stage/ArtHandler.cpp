/*
 * Draws an illustration as a stack of sprite objects, choosing one picture per layer. ShowArt
 * checks the id, removes the old layers, reads the choices and then has PictureOf pick a position
 * for each layer. CreateAndSetupImage makes the layer and records it in the list that UnShowArt
 * later uses to destroy them.
 */
#include "game/stage/ArtHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/SpriteRenderer.h"
#include "game/backend/NetworkManager.h"
#include "game/model/ArtEntry.h"
#include "game/story/NodeParser.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace varmo {

// The reader's choices that layers follow, read once per show from the current book's user record.
struct ArtHandler::Choices {
    // Only position 0 is used here, for the player; the two lists below are indexed by the layer's
    // own info value.
    std::vector<int> items;
    std::vector<int> npc;
    std::vector<int> npcHairs;
};

namespace {

// The negative test comes before the cast, which would turn -1 into a huge unsigned number. The
// same -1 is returned for a position outside the list and for a stored "none chosen".
int Element(const std::vector<int>& list, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
        return -1;
    }
    return list[static_cast<std::size_t>(position)];
}

} // namespace

ArtHandler::ArtHandler(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

ArtHandler& ArtHandler::Create(engine::GameObject& parent) {
    engine::GameObject& art = engine::GameObject::Create("Art", &parent);
    Fields fields;
    fields.artParent = art;
    return art.AddComponent<ArtHandler>(std::move(fields));
}

// With npc = {2, 0}, an Npc layer whose info is 0 gets picture 2, and one whose info is 5 gets -1.
// Layers of the remaining types follow no choice and take their first picture.
int ArtHandler::PictureOf(const ArtVariant& variant, const Choices& choices) {
    switch (variant.type) {
    case ArtVariantType::Player:
        return Element(choices.items, 0);
    case ArtVariantType::Npc:
        return Element(choices.npc, variant.info);
    case ArtVariantType::NpcHair:
        return Element(choices.npcHairs, variant.info);
    default:
        return 0;
    }
}

void ArtHandler::ShowArt(int artId) {
    const auto& arts = NodeParser::content.artData;
    if (artId < 0 || static_cast<std::size_t>(artId) >= arts.size()) {
        engine::Log::Error(fmt::format("varmo - no art {0} in the chapter", artId));
        return;
    }
    // This comes after the id check, so a wrong id leaves the art already on screen untouched.
    UnShowArt();
    Choices choices;
    // With no network manager the lists stay empty: layers that follow a choice are left out,
    // while the fixed ones are still drawn.
    if (NetworkManager* facade = NetworkManager::NM()) {
        const std::string book = facade->GetBookName();
        facade->GetDatabaseEntry(book + "items", choices.items);
        facade->GetDatabaseEntry(book + "npc", choices.npc);
        facade->GetDatabaseEntry(book + "npcHairs", choices.npcHairs);
    }
    const ArtEntry& art = arts[static_cast<std::size_t>(artId)];
    for (std::size_t layer = 0; layer < art.artDetails.size(); ++layer) {
        const ArtVariant& variant = art.artDetails[layer];
        const int picture = PictureOf(variant, choices);
        // One test covers both a -1 from PictureOf and a stored choice beyond this layer's
        // pictures, and it must come before the list is indexed below.
        if (picture < 0 || static_cast<std::size_t>(picture) >= variant.sprite.size()) {
            engine::Log::Error(
                fmt::format("varmo - art {0} ({1}), layer {2}: no picture {3} for the reader's "
                            "choice; the layer is left out",
                            artId, art.name, layer, picture));
            continue;
        }
        CreateAndSetupImage(NodeParser::FindSprite(variant.sprite[static_cast<std::size_t>(picture)]),
                            variant.sortingOrder);
    }
}

void ArtHandler::UnShowArt() {
    for (const engine::Ref<engine::SpriteRenderer>& image : _artImages) {
        // A layer may already be gone, for example destroyed together with its parent, so each
        // reference is resolved before use.
        if (engine::SpriteRenderer* layer = image.Get()) {
            engine::GameObject::Destroy(layer->gameObject());
        }
    }
    _artImages.clear();
}

void ArtHandler::CreateAndSetupImage(std::shared_ptr<engine::Sprite> sprite, int orderAdditive) {
    engine::GameObject* parent = _fields.artParent.Get();
    if (!parent) {
        engine::Log::Error("varmo - the stage has no art parent");
        return;
    }
    engine::GameObject& layer = engine::GameObject::Create("ArtLayer", parent);
    engine::SpriteRenderer& renderer = layer.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    // With the default base of 40, a layer of order 3 is drawn at 43.
    renderer.SetSortingOrder(_fields.baseSortingOrder + orderAdditive);
    _artImages.emplace_back(renderer);
}

} // namespace varmo
