/*
 * Lays out the screen shown while a chapter's content loads, then hands the widgets to a
 * LoadAddressables component. Register only stores a builder under the scene's name; Build does
 * the work when that builder is run. The camera and the picture belong to the world, while the
 * percentage, the notice area and the pop-up sit on a canvas. Widgets come first because the
 * loader takes their addresses in its Fields, and the pop-up's buttons are subscribed last because
 * their handlers call the loader.
 */
#include "game/scenes/LoadingChapterScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/scenes/GameScenes.h"
#include "game/story/loading/LoadAddressables.h"
#include "game/story/ui/DialogShapes.h"
#include "game/ui/Palette.h"

#include <string>

namespace varmo {

namespace {

using engine::Color;
using engine::Vector2;

// The world shows the 1080 × 1920 reference screen at 100 pixels per unit.
constexpr float CameraHalfHeight = 9.6f;
// Width and height in world units: 1080 / 100 = 10.8 and 1920 / 100 = 19.2. The height must stay
// twice CameraHalfHeight, or the area given to the loader for the picture no longer matches what
// the camera shows.
const Vector2 ScreenUnits(10.8f, 19.2f);

// Texts: translation keys.
constexpr const char* ErrorTitle = "Что-то пошло не так";
constexpr const char* ErrorLine = "Проверь соединение и попробуй снова";
constexpr const char* RetryLabel = "Повторить";
constexpr const char* HomeLabel = "На главную";

const Color Backdrop(0.07f, 0.05f, 0.11f, 1.0f);
const Color White(1.0f, 1.0f, 1.0f, 1.0f);
const Color Muted(0.82f, 0.78f, 0.9f, 1.0f);
const Color Shade(0.02f, 0.01f, 0.06f, 0.78f);
const Color Panel(0.15f, 0.12f, 0.25f, 1.0f);
const Color Accent = Palette::Accent;
const Color Quiet(0.27f, 0.23f, 0.38f, 1.0f);

// The darkening band under the percentage fades in from transparent in steps, so the picture runs into it.
constexpr int BandSteps = 16;
// With 16 steps the band is 16 × 35 = 560 units high; the band and its strips both take their
// sizes from these constants.
constexpr float BandStepHeight = 35.0f;
constexpr float BandTopOpacity = 0.08f;
constexpr float BandBottomOpacity = 0.72f;

engine::RectTransform& AddRect(engine::GameObject& parent, const char* name) {
    return engine::RectTransform::Create(name, parent);
}

engine::Image& AddImage(engine::GameObject& parent, const char* name, Color color) {
    engine::Image& image = AddRect(parent, name).gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& AddRounded(engine::GameObject& parent, const char* name, Color color) {
    engine::Image& image = AddImage(parent, name, color);
    image.SetSprite(DialogShapes::RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Text& AddText(engine::GameObject& parent, const char* name, std::string text, float size,
                      engine::FontStyle style, Color color) {
    engine::Text& label = AddRect(parent, name).gameObject().AddComponent<engine::Text>();
    // Filling the parent suits the button labels; callers that want another place, such as the
    // percentage and the pop-up's title, set anchors and size again on the returned label.
    label.rectTransform().FillParent();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // A label lies over its button, so it must let pointer hits through to the image below.
    label.SetRaycastTarget(false);
    return label;
}

// A pill button of the pop-up, anchored at its panel's bottom.
engine::Button& AddButton(engine::GameObject& panel, const char* name, const char* label, Color color, float y) {
    engine::Image& image = AddRounded(panel, name, color);
    image.rectTransform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    image.rectTransform().SetSize({640.0f, 128.0f});
    image.rectTransform().SetAnchoredPosition({0.0f, y});
    AddText(image.gameObject(), "Label", DataConvertExtentions::Translate(label), 46.0f, engine::FontStyle::Bold,
            White);
    return image.gameObject().AddComponent<engine::Button>();
}

// The percentage sits on a band that darkens towards the bottom edge.
engine::Text& AddPercentBand(engine::GameObject& canvas) {
    engine::RectTransform& band = AddRect(canvas, "Band");
    band.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    band.SetPivot({0.5f, 0.0f});
    band.SetSizeDelta({0.0f, BandSteps * BandStepHeight});
    band.SetAnchoredPosition({0.0f, 0.0f});
    for (int step = 0; step < BandSteps; ++step) {
        // Dividing by BandSteps - 1 makes share reach exactly 1 on the last strip. Step 0, at the
        // bottom, gets 0.72; step 5 gets 0.72 - 0.64 × 5 / 15, about 0.51; step 15 gets 0.08.
        // BandSteps must be at least 2, since 1 would divide by zero.
        const float share = static_cast<float>(step) / static_cast<float>(BandSteps - 1);
        const float opacity = BandBottomOpacity + (BandTopOpacity - BandBottomOpacity) * share;
        engine::Image& strip = AddImage(band.gameObject(), "Strip", Color(0.0f, 0.0f, 0.0f, opacity));
        strip.SetRaycastTarget(false);
        strip.rectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        strip.rectTransform().SetPivot({0.5f, 0.0f});
        strip.rectTransform().SetSizeDelta({0.0f, BandStepHeight});
        strip.rectTransform().SetAnchoredPosition({0.0f, step * BandStepHeight});
    }
    // Added after the strips so that it draws over them. The text is a starting value; the loader
    // receives this label through Fields::text.
    engine::Text& percent = AddText(band.gameObject(), "Percent", "0 %", 88.0f, engine::FontStyle::Bold, White);
    percent.rectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    percent.rectTransform().SetPivot({0.5f, 0.0f});
    percent.rectTransform().SetSizeDelta({0.0f, 140.0f});
    percent.rectTransform().SetAnchoredPosition({0.0f, 170.0f});
    return percent;
}

// Plain pointers that own nothing: the root goes to the loader, and the buttons wait for their
// handlers until the loader exists.
struct ErrorPopup {
    engine::GameObject* root;
    engine::Button* retry;
    engine::Button* home;
};

// A full-screen shade that takes every tap, with a rounded panel: title, line, retry and home.
ErrorPopup AddErrorPopup(engine::GameObject& canvas) {
    engine::Image& shade = AddImage(canvas, "ErrorPopup", Shade);
    shade.rectTransform().FillParent();
    engine::Image& panel = AddRounded(shade.gameObject(), "Panel", Panel);
    panel.rectTransform().SetSize({900.0f, 760.0f});
    engine::GameObject& body = panel.gameObject();

    engine::Text& title = AddText(body, "Title", DataConvertExtentions::Translate(ErrorTitle), 60.0f,
                                  engine::FontStyle::Bold, White);
    title.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title.rectTransform().SetPivot({0.5f, 1.0f});
    // With anchors spread across the panel the width is relative: 900 - 80 = 820 units, a margin
    // of 40 on each side. The line below likewise gets 900 - 120 = 780.
    title.rectTransform().SetSizeDelta({-80.0f, 110.0f});
    title.rectTransform().SetAnchoredPosition({0.0f, -60.0f});

    engine::Text& line = AddText(body, "Line", DataConvertExtentions::Translate(ErrorLine), 42.0f,
                                 engine::FontStyle::Regular, Muted);
    line.rectTransform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    line.rectTransform().SetPivot({0.5f, 1.0f});
    line.rectTransform().SetSizeDelta({-120.0f, 150.0f});
    // The title ends 60 + 110 = 170 units below the panel's top, so starting at 180 leaves a gap
    // of 10.
    line.rectTransform().SetAnchoredPosition({0.0f, -180.0f});
    line.SetWrapping(true);

    engine::Button& retry = AddButton(body, "RetryButton", RetryLabel, Accent, 250.0f);
    engine::Button& home = AddButton(body, "HomeButton", HomeLabel, Quiet, 100.0f);
    shade.gameObject().SetActive(false);
    return {&shade.gameObject(), &retry, &home};
}

void Build(const SceneServices& services) {
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(CameraHalfHeight);
    camera.SetBackgroundColor(Backdrop);

    engine::SpriteRenderer& picture =
        engine::GameObject::Create("LoadingImage").AddComponent<engine::SpriteRenderer>();
    // No sprite is set yet, so the renderer starts switched off; the loader gets its pointer
    // below.
    picture.SetEnabled(false);

    engine::Canvas& canvas = engine::Canvas::Create("LoadingCanvas");
    engine::GameObject& root = canvas.gameObject();
    engine::Text& percent = AddPercentBand(root);
    engine::RectTransform& notices = AddRect(root, "NotificationParent");
    notices.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    notices.SetPivot({0.5f, 1.0f});
    notices.SetSizeDelta({0.0f, 320.0f});
    notices.SetAnchoredPosition({0.0f, 0.0f});
    const ErrorPopup popup = AddErrorPopup(root);

    LoadAddressables::Fields fields;
    fields.loadingImage = &picture;
    fields.loadingImageArea = ScreenUnits;
    fields.notificationParent = &notices.gameObject();
    fields.errorPopup = popup.root;
    fields.text = &percent;
    engine::GameObject& loaderObject = engine::GameObject::Create("LoadAddressables");
    LoadAddressables& loader = loaderObject.AddComponent<LoadAddressables>(
        std::move(fields), LoadAddressables::Services{services.contentBundles, services.sprites, services.settings});
    // Both handlers keep the loader by reference, so they may run only while its component exists;
    // the loader is also passed to Subscribe beside each handler.
    popup.retry->onClick().Subscribe(loader, [&loader] { loader.RestartScene(); });
    popup.home->onClick().Subscribe(loader, [&loader] { loader.LoadHomescreen(); });
}

} // namespace

void LoadingChapterScene::Register(engine::SceneManager& scenes, const SceneServices& services) {
    // The lambda copies services because it can run after Register has returned, when the caller's
    // struct may be gone.
    scenes.Register(std::string(Name), [services](engine::Scene&) { Build(services); });
}

} // namespace varmo
