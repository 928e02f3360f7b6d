#include "game/story/popup/ItemShowPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/ChapterPicture.h"
#include "game/story/popup/PopUpLayout.h"

#include <utility>

namespace varmo {

engine::Event<> ItemShowPopUp::OnItemShownClicked;

ItemShowPopUp::ItemShowPopUp(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

ItemShowPopUp& ItemShowPopUp::Create(engine::GameObject& parent) {
    engine::GameObject& shade = PopUpLayout::Shade(parent, "ItemShowPopUp");
    engine::GameObject& card = PopUpLayout::Card(shade, 860.0f);
    Fields fields;
    fields._illustration = PopUpLayout::Picture(card, "Illustration", 420.0f);
    fields._header = PopUpLayout::Label(card, "Header", 54.0f, engine::FontStyle::Bold);
    engine::Text* caption = nullptr;
    engine::Button& button = PopUpLayout::MainButton(card, "Button", caption);
    fields._buttonText = *caption;
    ItemShowPopUp& popUp = shade.AddComponent<ItemShowPopUp>(std::move(fields));
    const engine::Ref<ItemShowPopUp> self(popUp);
    button.onClick().Subscribe([self] {
        if (self) {
            self->OnClick();
        }
    });
    return popUp;
}

void ItemShowPopUp::SetData(const ItemShowItem& item) {
    gameObject().SetActive(true);
    if (engine::Text* header = _fields._header.Get()) {
        header->SetText(DataConvertExtentions::TranslateNodeText(item.visualName, -1));
    }
    if (engine::Text* caption = _fields._buttonText.Get()) {
        caption->SetText(DataConvertExtentions::TranslateNodeText(item.buttonText, -1));
    }
    ChapterPicture::Show(_fields._illustration, item.sprite);
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void ItemShowPopUp::OnClick() {
    OnItemShownClicked.Raise();
    gameObject().SetActive(false);
}

} // namespace varmo
