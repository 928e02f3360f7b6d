/*
 * Carries what the record pop-ups have in common: building the card, filling it and closing it.
 * The Create template calls Build first, constructs the kind's component from the filled fields,
 * and then calls BindButton, which needs that component to exist. Later each Show refills the same
 * objects, and a tap leads through OnClick to the kind's RaiseClosed.
 */
#include "game/story/popup/RecordShowPopUp.h"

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

RecordShowPopUp::RecordShowPopUp(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

engine::GameObject& RecordShowPopUp::Build(engine::GameObject& parent, const Layout& layout, Fields& fields,
                                           engine::Button*& button) {
    engine::GameObject& shade = PopUpLayout::Shade(parent, layout.name);
    engine::GameObject& card = PopUpLayout::Card(shade, layout.cardWidth);
    // The order of these calls is the order on the card from top to bottom: picture, header,
    // optional description, button.
    fields._illustration = PopUpLayout::Picture(card, "Illustration", layout.pictureHeight);
    fields._header = PopUpLayout::Label(card, "Header", 54.0f, engine::FontStyle::Bold);
    if (layout.description) {
        // Without a description the reference stays empty, and Show then skips that text.
        fields._description = PopUpLayout::Label(card, "Description", 38.0f, engine::FontStyle::Regular);
    }
    engine::Text* caption = nullptr;
    button = &PopUpLayout::MainButton(card, "Button", caption);
    fields._buttonText = *caption;
    return shade;
}

void RecordShowPopUp::BindButton(engine::Button& button) {
    // The subscription checks this reference on each tap, so it does not call into a destroyed
    // pop-up.
    const engine::Ref<RecordShowPopUp> self(*this);
    button.onClick().Subscribe([self] {
        if (self) {
            self->OnClick();
        }
    });
}

void RecordShowPopUp::Show(std::string_view name, std::string_view description, std::string_view caption,
                           std::string_view picture) {
    gameObject().SetActive(true);
    const auto translate = [](const engine::Ref<engine::Text>& label, std::string_view text) {
        if (engine::Text* found = label.Get()) {
            found->SetText(DataConvertExtentions::TranslateNodeText(text, -1));
        }
    };
    translate(_fields._header, name);
    translate(_fields._description, description);
    translate(_fields._buttonText, caption);
    ChapterPicture::Show(_fields._illustration, picture);
    // New texts can change the number of wrapped lines, so the layout has to be computed again for
    // the card to fit them.
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void RecordShowPopUp::OnClick() {
    // The event goes out while the pop-up is still active; anything a handler shows in this same
    // pop-up is hidden by the next line.
    RaiseClosed();
    gameObject().SetActive(false);
}

} // namespace varmo
