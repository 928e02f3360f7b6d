#pragma once

#include "engine/events/Event.h"
#include "game/model/ItemShowItem.h"
#include "game/story/popup/RecordShowPopUp.h"

namespace varmo {

// The pop-up in which the item-show node shows the reader an item of the story, until its button closes it.
class ItemShowPopUp : public RecordShowPopUp {
public:
    // Raised when the reader closes the pop-up.
    static engine::Event<> OnItemShownClicked;

    ItemShowPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up under the parent, its button bound to OnClick.
    static ItemShowPopUp& Create(engine::GameObject& parent);

    // Shows the item's translated name and button caption and its picture.
    void SetData(const ItemShowItem& item);

private:
    void RaiseClosed() override;
};

} // namespace varmo
