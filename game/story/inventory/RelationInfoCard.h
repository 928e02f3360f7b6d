#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/story/inventory/RelationFullPanel.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

// A non-player character on the relations tab: icon, name, friend or love mark and the reader's relation
// value with them. A tap opens the detail panel.
class RelationInfoCard : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> _npcName;
        engine::Ref<engine::Image> _npcSpriteIcon;
        engine::Ref<engine::Image> _statIcon;
        engine::Ref<engine::Text> _npcValue;
        std::shared_ptr<engine::Sprite> _friendIcon;
        std::shared_ptr<engine::Sprite> _loveIcon;
    };

    // What the relations page knows of one character; texts as shown.
    struct Character {
        std::string icon; // sprite key
        std::string name;
        bool isFriend = true;
        int index = 0;
        bool customized = false;
        std::string info;
        std::string description;
        std::string infoSprite; // sprite key
    };

    RelationInfoCard(engine::GameObject& owner, Fields fields);

    // Shows the character with its value of "cnpcStats" (customisable) or "npcStats" at its index.
    void SetData(Character character, engine::Ref<RelationFullPanel> panel);
    // Bound to the card.
    void OnClick();

    const Character& Shown() const { return _character; }
    int Value() const { return _value; }

private:
    Fields _fields;
    Character _character;
    int _value = 0;
    engine::Ref<RelationFullPanel> _relationsFullPanel;
};

} // namespace varmo
