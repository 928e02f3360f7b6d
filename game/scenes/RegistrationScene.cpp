/*
 * Reads the default user and book data once at registration and builds the scene from that copy
 * whenever the registered builder runs. Build first makes the analytics controller on an object of
 * its own, then a canvas with the event system, the pop-ups, the loader and the snack bar.
 * Pointers to these pieces and the default data gather in NetworkManager::SceneFields, which moves
 * into the NetworkManager component as the last step. The kept-aside notice stays out of those
 * fields: it is shown at once and has its own button to close it.
 */
#include "game/scenes/RegistrationScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/ContentDocument.h"
#include "game/shell/LoaderCircleAnimation.h"
#include "game/shell/NotificationSnackBar.h"
#include "game/ui/Palette.h"
#include "platform/content/ContentCatalog.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace varmo {

namespace {

// Above every scene's own interface: a pop-up of the singleton covers whatever is shown.
constexpr int SortingOrder = 100;

constexpr const char* ServerStoppedText = "The service is stopped for maintenance.\nPlease come back later.";
constexpr const char* UnCorrectVersionText =
    "Your app version is outdated.\nPlease update the app in the store to ensure it works properly.";
constexpr const char* RetryText = "Could not start.\nTrying again...";
constexpr const char* CloseLabel = "Close";
constexpr const char* DismissLabel = "OK";
// Opens the kept-aside message, and KeptAsideWhere ends it. Build puts one "\n- name" line per
// store between them, so the line breaks at the joins leave an empty line before and after the
// list.
constexpr const char* KeptAsideText =
    "Some saved data on this device could not be read. It was put aside, not deleted, and the game goes "
    "on without it:\n";
constexpr const char* KeptAsideWhere =
    "\n\nThe files stay in the game's data folder, named with \".damaged-\" and the time.";

// What a kept-aside store held, in the reader's words.
std::string PlainStoreName(const std::string& keptName) {
    static const std::vector<std::pair<std::string, std::string>> names{
        {"settings.sqlite", "the game's settings on this device"},
        {"database.sqlite", "the reading progress and balances saved on this device"},
        {"accounts.sqlite", "the sign-in accounts of this device"},
        {"credentials.json", "the saved sign-in"},
    };
    for (const auto& [file, name] : names) {
        // The dot belongs to the match: "accounts.sqlite.damaged-1" gives the sign-in accounts
        // text, while a bare "accounts.sqlite" matches nothing. A name that fits no entry falls
        // through to the usage log wording.
        if (keptName.starts_with(file + ".")) {
            return name;
        }
    }
    return "a usage log";
}

// What the pop-up's button does: nothing shown, close the program, or hide the pop-up.
enum class PopUpButton { None, Quit, Dismiss };

// The message of NoInternet, which the singleton holds itself so that it can be shown before the snack-bar
// catalogue has loaded; header and label are translation keys.
NotificationItem InternetNotificationData() {
    return NotificationItem{NotificationType::NoInternet, "Нет подключения к интернету",
                            "Проверь соединение и попробуй снова", "IconClose"};
}

const engine::Color ShadeColor(0.0f, 0.0f, 0.0f, 0.8f);
const engine::Color PanelColor(0.15f, 0.12f, 0.25f, 1.0f);
const engine::Color ButtonColor = Palette::Accent;

// Makes a child that fills its parent, with centred text. Callers that need a margin or another
// alignment set it on the returned label afterwards, as AddPopUp and AddDebugConsole do.
engine::Text& AddText(engine::GameObject& parent, const char* name, std::string text, float size) {
    engine::GameObject& object = engine::RectTransform::Create(name, parent).gameObject();
    engine::RectTransform::Of(object).FillParent();
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

// Leaves the rectangle as created, so the caller has to size it or make it fill its parent.
engine::Image& AddImage(engine::GameObject& parent, const char* name, engine::Color color) {
    engine::GameObject& object = engine::RectTransform::Create(name, parent).gameObject();
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

// A hidden full-screen pop-up: a shade that takes every tap, a panel with the message and, when asked, a
// button that closes the program or the pop-up.
engine::GameObject& AddPopUp(engine::GameObject& canvas, const char* name, const std::string& message,
                             PopUpButton button) {
    const bool closable = button != PopUpButton::None;
    engine::Image& shade = AddImage(canvas, name, ShadeColor);
    shade.rectTransform().FillParent();
    engine::Image& panel = AddImage(shade.gameObject(), "Panel", PanelColor);
    panel.rectTransform().SetSize({900.0f, 600.0f});
    engine::Text& text = AddText(panel.gameObject(), "Text", message, 48.0f);
    // Keeps the text clear of the button. The button is 120 high and centred 200 below the middle
    // of the 600 high panel, so it covers 40 to 160 from the bottom edge and the text starts at
    // 180. Without a button the text gets the plain margin of 40.
    text.rectTransform().SetOffsetMin({40.0f, closable ? 180.0f : 40.0f});
    text.rectTransform().SetOffsetMax({-40.0f, -40.0f});
    text.SetWrapping(true);
    if (closable) {
        engine::Image& buttonImage = AddImage(panel.gameObject(), "CloseButton", ButtonColor);
        buttonImage.rectTransform().SetSize({400.0f, 120.0f});
        buttonImage.rectTransform().SetAnchoredPosition({0.0f, -200.0f});
        AddText(buttonImage.gameObject(), "Label", button == PopUpButton::Quit ? CloseLabel : DismissLabel,
                48.0f);
        engine::Button& control = buttonImage.gameObject().AddComponent<engine::Button>();
        if (button == PopUpButton::Quit) {
            control.onClick().Subscribe([] { engine::Application::Current().Quit(); });
        } else {
            // The closure keeps a Ref and tests it before use, so a tap does nothing if the Ref no
            // longer leads to the pop-up.
            control.onClick().Subscribe([popUp = engine::Ref<engine::GameObject>(&shade.gameObject())] {
                if (popUp) {
                    popUp->SetActive(false);
                }
            });
        }
    }
    // Hidden only after its children are in place; whoever wants the pop-up seen activates the
    // returned shade, which carries the panel and button with it.
    shade.gameObject().SetActive(false);
    return shade.gameObject();
}

#ifdef VARMO_DEVELOPMENT_BUILD
// The on-screen console: on in development builds; its panel shows the start-up failure.
void AddDebugConsole(engine::GameObject& canvas, NetworkManager::SceneFields& fields) {
    // The console object and the panel inside it are both switched off at the end, so both have to
    // be active before the text can be seen.
    engine::GameObject& console = engine::RectTransform::Create("DebugConsole", canvas).gameObject();
    engine::RectTransform::Of(console).FillParent();
    engine::Image& panel = AddImage(console, "Panel", ShadeColor);
    panel.rectTransform().FillParent();
    engine::Text& text = AddText(panel.gameObject(), "Text", "", 32.0f);
    text.rectTransform().SetOffsetMin({40.0f, 40.0f});
    text.rectTransform().SetOffsetMax({-40.0f, -40.0f});
    text.SetWrapping(true);
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    panel.gameObject().SetActive(false);
    console.SetActive(false);
    fields.isDebugConsole = &console;
    fields.debugText = &text;
}
#endif

// The default data of the user record, as the scene hands it to the singleton.
struct DefaultData {
    DefaultUserData user;
    std::vector<DefaultBookData> books;
};

// Each book's own default data (the bundle of its id followed by "DefaultBookData"), or the shared one for a
// book that has none.
std::vector<DefaultBookData> BookDatas(const platform::ContentCatalog& catalog,
                                       const DefaultBookData& shared) {
    // Gets one entry per book id in the order of BookIds, so the same index fits bookIds and
    // bookDatas: "Silver Owl" is at index 2 in both.
    std::vector<DefaultBookData> bookDatas;
    for (const std::string& bookId : RegistrationScene::BookIds()) {
        // The key is joined without a separator, for example "Grey TideDefaultBookData". A found
        // entry must list at least one file, because the first one is read.
        const platform::ContentEntry* own = catalog.Find(bookId + "DefaultBookData");
        bookDatas.push_back(
            own ? ContentDocument::Load<DefaultBookData>(catalog.Folder() / own->files.front()) : shared);
    }
    return bookDatas;
}

void Build(const RegistrationScene::Services& services, const DefaultData& defaults) {
    engine::GameObject::Create("AnalyticController").AddComponent<AnalyticController>(services.analytics);

    engine::Canvas& canvas = engine::Canvas::Create("NetworkManager", SortingOrder);
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<engine::EventSystem>();
    NetworkManager::SceneFields fields;
    fields.serverStoppedPopUp = &AddPopUp(root, "ServerStoppedPopUp", ServerStoppedText, PopUpButton::Quit);
    fields.unCorrectVersionPopUp =
        &AddPopUp(root, "UnCorrectVersionPopUp", UnCorrectVersionText, PopUpButton::Quit);
    fields.retryPopUp = &AddPopUp(root, "RetryPopUp", RetryText, PopUpButton::None);
    // With no kept-aside stores the pop-up is not made at all. Each store adds its own line, so
    // two stores with the same plain name give two equal lines.
    if (!services.keptAsideStores.empty()) {
        std::string message = KeptAsideText;
        for (const std::string& name : services.keptAsideStores) {
            message += "\n- " + PlainStoreName(name);
        }
        message += KeptAsideWhere;
        engine::GameObject& keptAside = AddPopUp(root, "KeptAsidePopUp", message, PopUpButton::Dismiss);
        // A longer message than the other pop-ups': a taller panel and a smaller text.
        engine::RectTransform::Of(*keptAside.Find("Panel")).SetSize({900.0f, 1000.0f});
        // Half the new height is 500, so a centre 400 below the middle keeps the button's lower
        // edge 40 above the panel's edge, as in the 600 high panel. The text needs no new margins,
        // since its offsets follow the panel.
        engine::RectTransform::Of(*keptAside.Find("Panel/CloseButton")).SetAnchoredPosition({0.0f, -400.0f});
        keptAside.Find("Panel/Text")->GetComponent<engine::Text>()->SetFontSize(38.0f);
        keptAside.SetActive(true);
    }
#ifdef VARMO_DEVELOPMENT_BUILD
    AddDebugConsole(root, fields);
#endif
    // Above the pop-ups: the loader blocks them too, and a message shows over the loader.
    fields.loadingPopUp = &LoaderCircleAnimation::Create(root);
    fields.notificationGO = &NotificationSnackBar::Create(root);
    fields.internetNotificationData = InternetNotificationData();
    fields.defaultUserData = defaults.user;
    fields.bookIds = RegistrationScene::BookIds();
    fields.bookDatas = defaults.books;
    // Comes last because the fields are moved from here: a pointer set on them later would not
    // reach the singleton.
    root.AddComponent<NetworkManager>(services.platform, std::move(fields));
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Its order also decides the order of the book data.
const std::vector<std::string>& RegistrationScene::BookIds() {
    static const std::vector<std::string> bookIds{"Amber Gate", "Grey Tide", "Silver Owl", "Quiet Heir",
                                                  "Almanac"};
    return bookIds;
}

void RegistrationScene::Register(engine::SceneManager& scenes, Services services) {
    const platform::ContentCatalog catalog = platform::ContentCatalog::Load(services.contentFolder);
    const std::filesystem::path data = services.contentFolder / "data";
    // Loading here rather than in the builder makes unreadable data throw before the scene is
    // registered. The shared book data is loaded even when each book has its own.
    const DefaultData defaults{
        ContentDocument::Load<DefaultUserData>(data / "DefaultUserData.json"),
        BookDatas(catalog, ContentDocument::Load<DefaultBookData>(data / "DefaultBookData.json"))};
    // The closure holds its own copies of the services and defaults, so it does not depend on this
    // call's locals and a repeated scene load reads no files for them.
    scenes.Register(std::string(Name), [services, defaults](engine::Scene&) { Build(services, defaults); });
}

} // namespace varmo
