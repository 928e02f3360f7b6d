/*
 * Builds a pop-up for one unlocked achievement and fills it on demand. Create assembles the shade,
 * card, picture and reward badges, gathers references to the parts that change and hands them to
 * the component it puts on the shade. SetData then finds the achievement in the network manager's
 * table, writes its data through those references and activates the shade; the button leads to
 * OnClick, which deactivates it. Closing and a failed lookup raise the same static event, so a
 * listener waiting for it hears of both.
 */
#include "game/story/popup/AchievementPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/ContentImage.h"
#include "game/story/popup/PopUpLayout.h"

#include <algorithm>
#include <utility>

namespace varmo {
namespace {

// A reward badge of the reward row: the currency's icon and the amount.
engine::GameObject& Reward(engine::GameObject& row, const char* name, std::shared_ptr<engine::Sprite> icon,
                           engine::Text*& amount) {
    engine::GameObject& badge = PopUpLayout::Block(row, name, {200.0f, 90.0f});
    engine::RectTransform& iconRect = engine::RectTransform::Create("Icon", badge);
    iconRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // Anchor and pivot are both the left middle, so the 76 wide icon covers 0 to 76 of the badge,
    // and the amount, inset by 90 below, begins 14 past it.
    iconRect.SetPivot({0.0f, 0.5f});
    iconRect.SetSizeDelta({76.0f, 76.0f});
    engine::Image& image = iconRect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(std::move(icon));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    engine::RectTransform& textRect = engine::RectTransform::Create("Amount", badge);
    textRect.FillParent();
    textRect.SetOffsetMin({90.0f, 0.0f});
    engine::Text& text = textRect.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(48.0f);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetColor(PopUpLayout::TextColor);
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    text.SetRaycastTarget(false);
    // Handed back through the parameter because the return value is the badge: the caller needs
    // the badge to hide it and the text to write the number.
    amount = &text;
    return badge;
}

} // namespace

engine::Event<> AchievementPopUp::OnItemShownClicked;

AchievementPopUp::AchievementPopUp(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

AchievementPopUp& AchievementPopUp::Create(engine::GameObject& parent,
                                           std::shared_ptr<engine::Sprite> crystalIcon,
                                           std::shared_ptr<engine::Sprite> lampIcon, SpriteLibrary* sprites) {
    engine::GameObject& shade = PopUpLayout::Shade(parent, "AchievementPopUp");
    engine::GameObject& card = PopUpLayout::Card(shade, 860.0f);
    Fields fields;
    PopUpLayout::Label(card, "Title", 40.0f, engine::FontStyle::Italic, PopUpLayout::MutedTextColor)
        .SetText("Achievement unlocked");
    engine::GameObject& picture = PopUpLayout::Block(card, "Illustration", {300.0f, 300.0f});
    // Without a library the 300 by 300 block stays in the card, empty, and _illustration is left
    // unset, which SetData checks for.
    if (sprites) {
        ContentImage& image = picture.AddComponent<ContentImage>(*sprites);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        fields._illustration = image;
    }
    fields._header = PopUpLayout::Label(card, "Header", 52.0f, engine::FontStyle::Bold);
    engine::GameObject& rewards = PopUpLayout::Block(card, "Rewards", {748.0f, 90.0f});
    auto& row = rewards.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(40.0f);
    row.SetChildAlignment(engine::Alignment::MiddleCenter);
    row.SetChildControlSize(false, false);
    row.SetChildForceExpand(false, false);
    engine::Text* crystals = nullptr;
    fields._crystalPriceObj = Reward(rewards, "CrystalReward", std::move(crystalIcon), crystals);
    // Reward has set the pointer by now, so it can be dereferenced; the call has to come first.
    fields._crystalPrice = *crystals;
    engine::Text* lamps = nullptr;
    fields._lampPriceObj = Reward(rewards, "LampReward", std::move(lampIcon), lamps);
    fields._lampPrice = *lamps;
    engine::Text* caption = nullptr;
    engine::Button& button = PopUpLayout::MainButton(card, "Button", caption);
    caption->SetText("OK");
    // The fields are moved into the component here, so each reference has to be filled in before
    // this line.
    AchievementPopUp& popUp = shade.AddComponent<AchievementPopUp>(std::move(fields));
    const engine::Ref<AchievementPopUp> self(popUp);
    button.onClick().Subscribe([self] {
        // The handler holds a Ref and tests it instead of keeping a plain pointer, so a click does
        // nothing once the component is gone.
        if (self) {
            self->OnClick();
        }
    });
    return popUp;
}

void AchievementPopUp::SetData(const std::string& key) {
    NetworkManager* network = NetworkManager::NM();
    const Achievement* achievement = nullptr;
    if (network) {
        const std::vector<Achievement>& table = network->GetAchievements();
        auto found = std::find_if(table.begin(), table.end(),
                                  [&](const Achievement& entry) { return entry.id == key; });
        achievement = found == table.end() ? nullptr : &*found;
    }
    // A missing network manager ends here too, in the same way as an unknown key.
    if (!achievement) {
        engine::Log::Error("varmo - achievement pop-up: no achievement \"" + key + "\"");
        OnItemShownClicked.Raise();
        return;
    }
    gameObject().SetActive(true);
    if (engine::Text* header = _fields._header.Get()) {
        header->SetText(DataConvertExtentions::Translate(achievement->name));
    }
    if (ContentImage* illustration = _fields._illustration.Get()) {
        illustration->SetSpriteKey(achievement->sprite);
    }
    if (engine::GameObject* crystals = _fields._crystalPriceObj.Get()) {
        // A reward of 0 hides its badge: 5 crystals and 0 lamps leave the crystal badge alone,
        // though both amounts are still written below.
        crystals->SetActive(achievement->crystalReward > 0);
    }
    if (engine::GameObject* lamps = _fields._lampPriceObj.Get()) {
        lamps->SetActive(achievement->lampReward > 0);
    }
    if (engine::Text* crystals = _fields._crystalPrice.Get()) {
        crystals->SetText(std::to_string(achievement->crystalReward));
    }
    if (engine::Text* lamps = _fields._lampPrice.Get()) {
        lamps->SetText(std::to_string(achievement->lampReward));
    }
    // Comes last, once the texts and the visible badges that the layout depends on are settled.
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void AchievementPopUp::OnClick() {
    OnItemShownClicked.Raise();
    gameObject().SetActive(false);
}

} // namespace varmo
