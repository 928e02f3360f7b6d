/*
 * Fills in the item kind of the record pop-up: a card without a description, the record fields
 * passed to the inherited Show, and the event raised by the inherited OnClick.
 */
#include "game/story/popup/ItemShowPopUp.h"

#include <utility>

namespace varmo {

engine::Event<> ItemShowPopUp::OnItemShownClicked;

ItemShowPopUp::ItemShowPopUp(engine::GameObject& owner, Fields fields)
    : RecordShowPopUp(owner, std::move(fields)) {}

ItemShowPopUp& ItemShowPopUp::Create(engine::GameObject& parent) {
    return RecordShowPopUp::Create<ItemShowPopUp>(parent, {"ItemShowPopUp", 860.0f, 420.0f, false});
}

void ItemShowPopUp::SetData(const ItemShowItem& item) {
    // The empty description has no label to land in, as this kind's layout leaves that label out.
    Show(item.visualName, {}, item.buttonText, item.sprite);
}

void ItemShowPopUp::RaiseClosed() {
    OnItemShownClicked.Raise();
}

} // namespace varmo
