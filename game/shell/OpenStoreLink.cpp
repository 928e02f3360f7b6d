/*
 * Builds a pop-up out of a shade, a panel and a rounded button, and fills its three texts from the
 * stored language. CreatePopUp makes the text objects first and the component last, because the
 * component is handed references to them. OnEnable looks the language up anew each time it runs,
 * so a language changed between two showings is picked up. A click on the button leads to
 * OpenStorePage, which passes the address to the device's shell.
 */
#include "game/shell/OpenStoreLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/shell/DeviceServices.h"
#include "game/ui/RoundedRect.h"
#include "platform/device/SystemShell.h"

namespace varmo {

namespace {

struct StoreTexts {
    const char* header;
    const char* description;
    const char* button;
};

// The match is exact and case-sensitive: "Rus" and "Esp" have their own texts, and any other
// value, an empty one included, falls through to English. The pointers are to string literals, so
// the result can be copied and kept without owning anything.
StoreTexts TextsFor(const std::string& language) {
    if (language == "Rus") {
        return {"Версия приложения устарела", "Обнови приложение в сторе, чтобы оно работало корректно",
                "Перейти в стор"};
    }
    if (language == "Esp") {
        return {"Tu versión de la app está desactualizada",
                "Actualiza la aplicación en la tienda para que funcione correctamente", "Ir a la tienda"};
    }
    return {"Your app version is outdated.",
            "Please update the app in the store to ensure it works properly.", "Go to Store"};
}

const engine::Color ShadeColor(0.0f, 0.0f, 0.0f, 0.8f);
const engine::Color PanelColor(0.16f, 0.12f, 0.27f, 1.0f);
const engine::Color ButtonColor(0.95f, 0.36f, 0.72f, 1.0f);

// The text is left unset here, as OnEnable supplies it. Wrapping lets translations of different
// lengths share one box width: a longer one takes more lines.
engine::Text& AddText(engine::GameObject& parent, const char* name, float size, engine::FontStyle style,
                      engine::Vector2 centre, engine::Vector2 boxSize) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.SetSize(boxSize);
    rect.SetAnchoredPosition(centre);
    engine::Text& text = rect.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetFontStyle(style);
    text.SetWrapping(true);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // The button's label lies over the button's shape, so the text must not catch the pointer, or
    // it could take taps meant for the button.
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

OpenStoreLink::OpenStoreLink(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

OpenStoreLink& OpenStoreLink::CreatePopUp(engine::GameObject& parent) {
    engine::RectTransform& shadeRect = engine::RectTransform::Create("UpdatePopUp", parent);
    shadeRect.FillParent();
    engine::GameObject& shade = shadeRect.gameObject();
    shade.AddComponent<engine::Image>().SetColor(ShadeColor);

    engine::RectTransform& panelRect = engine::RectTransform::Create("Panel", shade);
    panelRect.SetSize({920.0f, 700.0f});
    RoundedRect& panel = panelRect.gameObject().AddComponent<RoundedRect>();
    panel.SetFillColor(PanelColor);
    panel.SetRoundedValue(48.0f);
    panel.SetEnableBorder(false);
    panel.SetEnableShadow(true);
    panel.SetShadowBlur(40.0f);
    panel.SetShadowOffset({0.0f, -12.0f});
    engine::GameObject& panelObject = panelRect.gameObject();
    // Taking each position as the centre of its box, the header spans 150 to 290 vertically, the
    // description -60 to 140 and the button -290 to -150. They do not overlap, and 60 units stay
    // free to the panel's edges at 350 and -350. Recheck these sums when changing a size.
    engine::Text& header =
        AddText(panelObject, "Header", 54.0f, engine::FontStyle::Bold, {0.0f, 220.0f}, {820.0f, 140.0f});
    engine::Text& description = AddText(panelObject, "Description", 40.0f, engine::FontStyle::Regular,
                                        {0.0f, 40.0f}, {820.0f, 200.0f});

    engine::RectTransform& buttonRect = engine::RectTransform::Create("StoreButton", panelObject);
    buttonRect.SetSize({560.0f, 140.0f});
    buttonRect.SetAnchoredPosition({0.0f, -220.0f});
    RoundedRect& buttonShape = buttonRect.gameObject().AddComponent<RoundedRect>();
    buttonShape.SetFillColor(ButtonColor);
    buttonShape.SetRoundedValue(70.0f);
    buttonShape.SetEnableBorder(false);
    engine::Button& button = buttonRect.gameObject().AddComponent<engine::Button>();
    // The button's object has no plain image, so the rounded shape is named as the graphic that
    // the button works with.
    button.SetTargetGraphic(&buttonShape);
    engine::Text& buttonText = AddText(buttonRect.gameObject(), "Label", 46.0f, engine::FontStyle::Bold,
                                       {0.0f, 0.0f}, {520.0f, 120.0f});

    // The component sits on the shade, the root of the pop-up, so activating that one object shows
    // everything and also brings OnEnable to set the texts.
    OpenStoreLink& link = shade.AddComponent<OpenStoreLink>(Fields{&header, &description, &buttonText});
    // The captured reference is to the component itself and not to a local object, so it stays
    // valid after this function returns.
    button.onClick().Subscribe(link, [&link] { link.OpenStorePage(); });
    shade.SetActive(false);
    return link;
}

void OpenStoreLink::OnEnable() {
    const StoreTexts texts =
        TextsFor(PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::LANGUAGE_STR));
    // Each text is checked on its own, so one that is unset or destroyed does not keep the others
    // from being filled.
    if (_fields.headerText) {
        _fields.headerText->SetText(texts.header);
    }
    if (_fields.descriptionText) {
        _fields.descriptionText->SetText(texts.description);
    }
    if (_fields.buttonText) {
        _fields.buttonText->SetText(texts.button);
    }
}

void OpenStoreLink::OpenStorePage() {
    if (platform::SystemShell* shell = DeviceServices::Shell()) {
        // The package name is joined directly to the address, which therefore has to end in "id=".
        // The name is read at the click, so a value assigned after creation is used.
        shell->OpenUrl(StorePageAddress + androidPackageName);
    } else {
        engine::Log::Warning("varmo - no system shell to open the store page");
    }
}

} // namespace varmo
