#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

// The detail panel of a relation: the character's picture, name, info and description, the relation icon
// and its value.
class RelationFullPanel : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::ScrollRect> _scroll;
        engine::Ref<engine::Image> _npcSprite;
        engine::Ref<engine::Text> _npcName;
        engine::Ref<engine::Text> _npcInfo;
        engine::Ref<engine::Text> _npcDescription;
        engine::Ref<engine::Image> _statIcon;
        engine::Ref<engine::Text> _npcValue;
    };

    // What a relation card hands the panel; texts shown as they are.
    struct Relation {
        std::string picture; // sprite key
        std::string name;
        std::string info;
        std::string description;
        std::shared_ptr<engine::Sprite> relationIcon;
        int value = 0;
    };

    RelationFullPanel(engine::GameObject& owner, Fields fields);

    // Shows the panel scrolled to its top.
    void SetData(const Relation& relation);
    // Bound to the close button.
    void Close();

private:
    Fields _fields;
};

} // namespace varmo
