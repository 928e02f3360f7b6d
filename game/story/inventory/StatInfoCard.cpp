/*
 * Shows one main-character stat. SetData fills the widgets that are set, translating the name and
 * description through InventoryTexts and choosing the heroine's picture by skin. It keeps only the
 * stat's id, so a later change to the stat or value needs another call.
 */
#include "game/story/inventory/StatInfoCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/home/ContentImage.h"
#include "game/story/inventory/InventoryTexts.h"

#include <utility>

namespace varmo {

StatInfoCard::StatInfoCard(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void StatInfoCard::SetData(const McStat& stat, int skin, int value) {
    _statId = stat.id;
    if (engine::Text* name = _fields._statName.Get()) {
        name->SetText(InventoryTexts::Stat(stat.visualName));
    }
    if (engine::Text* description = _fields._statDescription.Get()) {
        description->SetText(InventoryTexts::Stat(stat.description));
    }
    if (engine::Text* number = _fields._statValue.Get()) {
        number->SetText(std::to_string(value));
    }
    if (ContentImage* icon = _fields._statIcon.Get()) {
        icon->SetSpriteKey(stat.icon);
    }
    // A skin without its own picture shows the first one.
    const bool hasSkin = skin >= 0 && static_cast<std::size_t>(skin) < stat.mcStatSprite.size();
    // With two pictures, skin 1 picks the second, while skin 2 or a negative skin falls back to
    // the first. The empty check guards front(), so a stat without pictures yields an empty key.
    const std::string hero = hasSkin
                                 ? stat.mcStatSprite[static_cast<std::size_t>(skin)]
                                 : (stat.mcStatSprite.empty() ? std::string() : stat.mcStatSprite.front());
    if (ContentImage* picture = _fields._statHero.Get()) {
        picture->SetSpriteKey(hero);
    }
}

} // namespace varmo
