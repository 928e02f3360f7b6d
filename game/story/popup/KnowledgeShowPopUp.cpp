#include "game/story/popup/KnowledgeShowPopUp.h"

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

engine::Event<> KnowledgeShowPopUp::OnKnowledgeClicked;

KnowledgeShowPopUp::KnowledgeShowPopUp(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

KnowledgeShowPopUp& KnowledgeShowPopUp::Create(engine::GameObject& parent) {
    engine::GameObject& shade = PopUpLayout::Shade(parent, "KnowledgeShowPopUp");
    engine::GameObject& card = PopUpLayout::Card(shade, 900.0f);
    Fields fields;
    fields._illustration = PopUpLayout::Picture(card, "Illustration", 380.0f);
    fields._header = PopUpLayout::Label(card, "Header", 54.0f, engine::FontStyle::Bold);
    fields._description = PopUpLayout::Label(card, "Description", 38.0f, engine::FontStyle::Regular);
    engine::Text* caption = nullptr;
    engine::Button& button = PopUpLayout::MainButton(card, "Button", caption);
    fields._buttonText = *caption;
    KnowledgeShowPopUp& popUp = shade.AddComponent<KnowledgeShowPopUp>(std::move(fields));
    const engine::Ref<KnowledgeShowPopUp> self(popUp);
    button.onClick().Subscribe([self] {
        if (self) {
            self->OnClick();
        }
    });
    return popUp;
}

void KnowledgeShowPopUp::SetData(const KnowledgeEntryItem& item) {
    gameObject().SetActive(true);
    if (engine::Text* header = _fields._header.Get()) {
        header->SetText(DataConvertExtentions::TranslateNodeText(item.visualName, -1));
    }
    if (engine::Text* description = _fields._description.Get()) {
        description->SetText(DataConvertExtentions::TranslateNodeText(item.UIDescription, -1));
    }
    if (engine::Text* caption = _fields._buttonText.Get()) {
        caption->SetText(DataConvertExtentions::TranslateNodeText(item.buttonText, -1));
    }
    ChapterPicture::Show(_fields._illustration, item.bigSprite);
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void KnowledgeShowPopUp::OnClick() {
    OnKnowledgeClicked.Raise();
    gameObject().SetActive(false);
}

} // namespace varmo
