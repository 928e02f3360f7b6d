/*
 * Shows one character with the reader's relation value and opens the detail panel on a tap.
 * SetData looks the value up once and stores it with the character and the panel; OnClick builds
 * the panel's data from that stored state, so card and panel show the same number.
 */
#include "game/story/inventory/RelationInfoCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/home/RecordEntries.h"
#include "game/story/ChapterPicture.h"

#include <utility>

namespace varmo {

RelationInfoCard::RelationInfoCard(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void RelationInfoCard::SetData(Character character, engine::Ref<RelationFullPanel> panel) {
    _character = std::move(character);
    _relationsFullPanel = std::move(panel);
    // Reset first, so a missing manager or an index outside the record shows 0 and not the value
    // of a character shown before.
    _value = 0;
    if (NetworkManager* network = NetworkManager::NM()) {
        // The flag picks the record and the character's own index picks the element: a customized
        // character with index 2 and "cnpcStats" values {5, 0, 7} gets 7.
        const std::vector<int> values =
            RecordEntries::List(network->GetBookName() + (_character.customized ? "cnpcStats" : "npcStats"));
        if (_character.index >= 0 && static_cast<std::size_t>(_character.index) < values.size()) {
            _value = values[static_cast<std::size_t>(_character.index)];
        }
    }
    if (engine::Text* name = _fields._npcName.Get()) {
        name->SetText(_character.name);
    }
    ChapterPicture::Show(_fields._npcSpriteIcon, _character.icon);
    if (engine::Image* mark = _fields._statIcon.Get()) {
        mark->SetSprite(_character.isFriend ? _fields._friendIcon : _fields._loveIcon);
    }
    if (engine::Text* value = _fields._npcValue.Get()) {
        value->SetText(std::to_string(_value));
    }
}

void RelationInfoCard::OnClick() {
    if (RelationFullPanel* panel = _relationsFullPanel.Get()) {
        // The values are matched to Relation's fields by position, so their order must follow that
        // struct. The large picture is used here, not the card's icon.
        panel->SetData({_character.infoSprite, _character.name, _character.info, _character.description,
                        _character.isFriend ? _fields._friendIcon : _fields._loveIcon, _value});
    }
}

} // namespace varmo
