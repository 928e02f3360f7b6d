#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/model/ItemShowItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

// The pop-up in which the item-show node shows the reader an item of the story, until its button closes it.
class ItemShowPopUp : public engine::Behaviour {
public:
    // Raised when the reader closes the pop-up.
    static engine::Event<> OnItemShownClicked;

    struct Fields {
        engine::Ref<engine::Text> _header;
        engine::Ref<engine::Text> _buttonText;
        engine::Ref<engine::Image> _illustration;
    };

    ItemShowPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up under the parent, its button bound to OnClick.
    static ItemShowPopUp& Create(engine::GameObject& parent);

    // Shows the item's translated name and button caption and its picture.
    void SetData(const ItemShowItem& item);
    // Bound to the button: raises OnItemShownClicked and hides the pop-up.
    void OnClick();

private:
    Fields _fields;
};

} // namespace varmo
