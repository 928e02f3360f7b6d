/*
 * Assembles the balance strip and the pop-ups its ad button needs. Build lays out the strip, hangs
 * two balance pills from its right edge, then fills the timer's Fields with both pop-ups, the
 * button's shape and its label before adding the timer to the button. The balance pills and the
 * button share IconPill for their icon and label.
 */
#include "game/scenes/HomeBalanceBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/AdBonus.h"
#include "game/home/AdCrystalTimer.h"
#include "game/home/ContentImage.h"
#include "game/home/Statistics.h"
#include "game/scenes/HomeWidgets.h"
#include "game/ui/MessagePopUp.h"
#include "game/ui/RoundedRect.h"

#include <string>

namespace varmo {
namespace {

using W = HomeWidgets;

constexpr float PillHeight = 84.0f;
constexpr float SidePadding = 40.0f;
constexpr float IconSize = 56.0f;

// A pill with an icon at its left and a label filling the rest.
engine::Text& IconPill(engine::GameObject& pill, SpriteLibrary& sprites, const char* icon, float fontSize) {
    engine::GameObject& iconObject =
        W::Place(pill, "Icon", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {IconSize, IconSize})
            .gameObject();
    W::Picture(iconObject, sprites, icon);
    engine::RectTransform& labelRect = W::Fill(pill, "Value");
    // The label starts after the icon, at 20 + 56 = 76, and stops 16 short of the right edge: 108
    // units in a 200-wide balance pill, 238 in the 330-wide button. With wrapping off, a long
    // value shrinks towards size 20 instead of breaking.
    labelRect.SetOffsetMin({20.0f + IconSize, 0.0f});
    labelRect.SetOffsetMax({-16.0f, 0.0f});
    engine::Text& label = W::Label(labelRect.gameObject(), "", fontSize, W::Title, engine::FontStyle::Bold,
                                   engine::HorizontalAlignment::Center);
    label.SetWrapping(false);
    label.SetAutoSize(true, 20.0f, fontSize);
    return label;
}

// The right argument is the gap from the bar's right edge to the pill's own right edge, hence the
// negated x. Statistics goes on the label's object, not on the pill.
void Balance(engine::GameObject& bar, const char* name, float right, SpriteLibrary& sprites, const char* icon,
             const char* key, int limit) {
    engine::GameObject& pill =
        W::Place(bar, name, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-right, 0.0f}, {200.0f, PillHeight})
            .gameObject();
    W::Pill(pill, W::Card);
    engine::Text& label = IconPill(pill, sprites, icon, 38.0f);
    label.gameObject().AddComponent<Statistics>(Statistics::Fields{key, limit, {}});
}

engine::GameObject& PopUpWithIcon(engine::GameObject& root, const char* name, std::string title,
                                  std::string message, SpriteLibrary& sprites) {
    engine::GameObject& popUp =
        MessagePopUp::Build(root, name, 620.0f, std::move(title), std::move(message), nullptr);
    W::Picture(MessagePopUp::IconPlace(popUp).gameObject(), sprites, "IconCrystal");
    MessagePopUp::AddCloseButton(popUp, W::Tr("OK"));
    return popUp;
}

} // namespace

engine::GameObject& HomeBalanceBar::Build(engine::GameObject& parent, float top, engine::GameObject& root,
                                          SpriteLibrary& sprites) {
    engine::GameObject& bar =
        W::Place(parent, "BalanceBar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top}, {0.0f, Height})
            .gameObject();
    Balance(bar, "CrystalBalance", SidePadding, sprites, "IconCrystal", "crystal", CrystalLimit);
    // The step of 220 is the 200-wide pill plus a gap of 20, so widening the pill in Balance means
    // raising this too.
    Balance(bar, "LampBalance", SidePadding + 220.0f, sprites, "IconLamp", "lamp", LampLimit);

    // Everything must be set in fields before it is moved into the timer below.
    AdCrystalTimer::Fields fields;
    // The amount is written into the message once, when the strip is built.
    fields.popupAdCrystal = &PopUpWithIcon(
        root, "AdCrystalPopUp", "Crystals received",
        "Thanks for watching! " + std::to_string(AdBonus::Crystals()) + " crystals are yours.", sprites);
    fields.adErrorPopUp =
        &PopUpWithIcon(root, "AdCrystalErrorPopUp", "The video is not available",
                       "The video did not play to its end, so no crystals this time.", sprites);
    engine::GameObject& button = W::Place(bar, "AdCrystalButton", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                          {SidePadding, 0.0f}, {330.0f, PillHeight})
                                     .gameObject();
    RoundedRect& shape = button.AddComponent<RoundedRect>();
    shape.SetColor(W::Accent);
    shape.SetEnableBorder(false);
    // Half of 84 gives a radius of 42, which rounds the ends into semicircles.
    shape.SetRoundedValue(PillHeight / 2.0f);
    shape.SetShadowColor(engine::Color(0.0f, 0.0f, 0.0f, 0.45f));
    shape.SetShadowBlur(14.0f);
    shape.SetShadowOffset({0.0f, -5.0f});
    fields.adCrystalRect = &shape;
    fields.bonusCrystalText = &IconPill(button, sprites, "IconCrystal", 36.0f);
    AdCrystalTimer& timer = button.AddComponent<AdCrystalTimer>(std::move(fields));
    // The handler tests its Ref on every click, so an empty one makes the click do nothing.
    W::Clickable(button, [target = engine::Ref<AdCrystalTimer>(timer)] {
        if (target) {
            target->GetAdCrystal();
        }
    });
    return bar;
}

} // namespace varmo
