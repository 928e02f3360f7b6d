#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/model/KnowledgeEntryItem.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

// The pop-up in which the knowledge node shows a knowledge entry just learnt, until its button closes it.
class KnowledgeShowPopUp : public engine::Behaviour {
public:
    // Raised when the reader closes the pop-up.
    static engine::Event<> OnKnowledgeClicked;

    struct Fields {
        engine::Ref<engine::Text> _header;
        engine::Ref<engine::Text> _description;
        engine::Ref<engine::Text> _buttonText;
        engine::Ref<engine::Image> _illustration;
    };

    KnowledgeShowPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up under the parent, its button bound to OnClick.
    static KnowledgeShowPopUp& Create(engine::GameObject& parent);

    // Shows the entry's translated name, pop-up text and button caption and its big picture.
    void SetData(const KnowledgeEntryItem& item);
    // Bound to the button: raises OnKnowledgeClicked and hides the pop-up.
    void OnClick();

private:
    Fields _fields;
};

} // namespace varmo
