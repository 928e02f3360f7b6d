/*
 * Builds the two-step set-up panel, a greeting card and then a name card, and wires it to the two
 * components that run it. Both components sit on the panel: the start takes the greeting's button,
 * while the confirmation takes the typed text, its button and the banned words. Build itself turns
 * neither card on. The look editor's callback is given to both components.
 */
#include "game/scenes/PlayerSetUpTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/HomeWidgets.h"
#include "game/story/playersetup/PlayerNameConfirmation.h"
#include "game/story/playersetup/PlayerSetUpStart.h"
#include "game/story/popup/PopUpLayout.h"
#include "game/ui/RoundedRect.h"

#include <utility>

namespace varmo {
namespace {

using W = HomeWidgets;
using engine::FontStyle;

constexpr float CardWidth = 900.0f;
// The longest name the field takes, in UTF-16 units.
constexpr int NameLimit = 24;

// A card of the set-up panel, centred and hidden.
engine::GameObject& Step(engine::GameObject& panel, const char* name) {
    // The holder is what gets hidden, and the card is made inside it. The caller receives the card
    // to fill with rows, and reaches the holder again through Parent().
    engine::GameObject& holder = W::Fill(panel, name).gameObject();
    holder.SetActive(false);
    return PopUpLayout::Card(holder, CardWidth);
}

// Plain pointers to components that belong to the field's game objects; the struct owns nothing
// and only carries them back to Build.
struct NameField {
    RoundedRect* frame = nullptr;
    engine::InputField* input = nullptr;
    engine::Text* typed = nullptr;
};

// The input in a white field whose border the checks tint.
NameField BuildNameField(engine::GameObject& column) {
    // The block is 900 - 112 = 788 wide, so it follows CardWidth when that changes.
    engine::GameObject& field = PopUpLayout::Block(column, "InputField", {CardWidth - 112.0f, 120.0f});
    RoundedRect& frame = W::Fill(field, "InputFieldFrame").gameObject().AddComponent<RoundedRect>();
    frame.SetFillColor(engine::Color::White());
    frame.SetEnableBorder(true);
    frame.SetBorderThickness(4.0f);
    frame.SetRoundedValue(24.0f);
    frame.SetBorderColor(engine::Color(0.15f, 0.15f, 0.15f, 1.0f));
    // The frame is only drawn; it takes no pointer hits, which leaves them to the input field on
    // the parent object.
    frame.SetRaycastTarget(false);
    engine::RectTransform& textRect = W::Fill(field, "ChangedName");
    // The text is inset by 30 on both sides, which keeps a long name clear of the 4 thick border.
    textRect.SetOffsetMin({30.0f, 0.0f});
    textRect.SetOffsetMax({-30.0f, 0.0f});
    engine::Text& typed = W::Label(textRect.gameObject(), "", 46.0f, PopUpLayout::TextColor);
    engine::RectTransform& hintRect = W::Fill(field, "Placeholder");
    hintRect.SetOffsetMin({30.0f, 0.0f});
    engine::Text& hint =
        W::Label(hintRect.gameObject(), "Type a name", 46.0f, PopUpLayout::MutedTextColor, FontStyle::Italic);
    engine::InputField& input = field.AddComponent<engine::InputField>();
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    // The limit counts UTF-16 units, not bytes: 24 Cyrillic letters fit, though UTF-8 needs 48
    // bytes for them, while a character outside the basic plane uses up two units.
    input.SetCharacterLimit(NameLimit);
    return {&frame, &input, &typed};
}

} // namespace

PlayerSetUpStart& PlayerSetUpTemplates::Build(engine::GameObject& parent,
                                              platform::ContentBundles* contentBundles,
                                              std::function<void()> openLookEditor) {
    engine::GameObject& panel = PopUpLayout::Shade(parent, "CharacterSettingPanel");

    engine::GameObject& greeting = Step(panel, "GreetingsPanel");
    PopUpLayout::Label(greeting, "Title", 56.0f, FontStyle::Bold).SetText("Welcome!");
    PopUpLayout::Label(greeting, "Message", 40.0f, FontStyle::Regular)
        .SetText("Your story begins here. First, let us get to know your heroine.");
    engine::Text* greetingCaption = nullptr;
    // MainButton fills in the caption pointer through its last argument, so the caption may be
    // used only after this call.
    engine::Button& greetingButton = PopUpLayout::MainButton(greeting, "NextButton", greetingCaption);
    greetingCaption->SetText("Next");

    engine::GameObject& entry = Step(panel, "EntryNamePanel");
    PopUpLayout::Label(entry, "Title", 52.0f, FontStyle::Bold).SetText("What is her name?");
    engine::Text& defaultName =
        PopUpLayout::Label(entry, "DefaultName", 40.0f, FontStyle::Italic, PopUpLayout::MutedTextColor);
    const NameField field = BuildNameField(entry);
    engine::Text& error = PopUpLayout::Label(entry, "ErrorText", 34.0f, FontStyle::Bold,
                                             engine::Color(0.80f, 0.12f, 0.22f, 1.0f));
    error.gameObject().SetActive(false);
    engine::Text& notice =
        PopUpLayout::Label(entry, "RusNotification", 32.0f, FontStyle::Italic, PopUpLayout::MutedTextColor);
    notice.SetText("Only Latin and Cyrillic letters, digits and spaces.");
    notice.gameObject().SetActive(false);
    engine::Text* entryCaption = nullptr;
    engine::Button& entryButton = PopUpLayout::MainButton(entry, "NextButton", entryCaption);
    entryCaption->SetText("Done");

    PlayerNameConfirmation::Fields nameFields;
    nameFields._defaultName = defaultName;
    nameFields._changedName = *field.typed;
    nameFields._inputFieldFrame = *field.frame;
    nameFields._errorText = error;
    nameFields._nextButton = entryButton;
    // Copied here on purpose, since the start needs the same callback and takes it by move further
    // down. Moving it at this point would leave the start with an empty function.
    nameFields._customization = openLookEditor;
    // On the whole panel: a name taken hides the set-up with it.
    PlayerNameConfirmation& confirmation = panel.AddComponent<PlayerNameConfirmation>(std::move(nameFields));
    const engine::Ref<PlayerNameConfirmation> name(confirmation);
    // The handler holds a Ref and tests it, so a change arriving after the confirmation is gone
    // does nothing. The old error is ended before the new text is handled, so whatever NameChanged
    // reports is not wiped by ErrorEnd.
    field.input->onValueChanged().Subscribe([name](const std::string&) {
        if (name) {
            name->ErrorEnd();
            name->NameChanged();
        }
    });
    entryButton.onClick().Subscribe(
        HomeWidgets::Calling(confirmation, [](PlayerNameConfirmation& entered) { entered.NameEntered(); }));
    // Null bundles are accepted: the panel is still built, but no banned words are loaded here.
    if (contentBundles) {
        confirmation.LoadBannedWords(*contentBundles, BannedWordsKey);
    }

    PlayerSetUpStart::Fields fields;
    // The holders made by Step are passed, not the cards, because the holders are the objects that
    // were set inactive.
    fields._greetingsPanel = greeting.Parent();
    fields._entryNamePanel = entry.Parent();
    fields._entryNameRusNotification = notice.gameObject();
    fields._nextButton = greetingButton;
    // The last use of the parameter, so it can be moved; any use added below would find it
    // emptied.
    fields._customization = std::move(openLookEditor);
    PlayerSetUpStart& start = panel.AddComponent<PlayerSetUpStart>(std::move(fields));
    greetingButton.onClick().Subscribe(
        HomeWidgets::Calling(start, [](PlayerSetUpStart& greeted) { greeted.ToEnterName(); }));
    return start;
}

} // namespace varmo
