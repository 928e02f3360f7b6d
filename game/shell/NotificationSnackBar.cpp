/*
 * Builds a message card that waits left of the canvas, fills it and slides it across.
 * SetNotificationUIData writes the texts and icon, then activates the object; OnEnable starts the
 * slide-in and the timer for MoveBack, which slides the card out, parks it and deactivates it.
 * _startPosition, read in Awake, is the parking place and, with x mirrored, the exit. Icons come
 * from the _icons cache, straight from the library or later through LoadIcon, and _iconKey tells
 * which one is still wanted.
 */
#include "game/shell/NotificationSnackBar.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/content/SpriteLibrary.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/ui/RoundedCard.h"
#include "game/ui/RoundedRect.h"

#include <exception>

namespace varmo {

namespace {

constexpr float BarWidth = 980.0f;
constexpr float TopMargin = 72.0f;
constexpr float BadgeSize = 112.0f;
constexpr float IconSize = 76.0f;
const engine::Color CardColor(0.16f, 0.12f, 0.27f, 0.97f);
const engine::Color CardEdgeColor(1.0f, 1.0f, 1.0f, 0.14f);
const engine::Color BadgeColor(0.95f, 0.36f, 0.72f, 0.22f);
const engine::Color HeaderColor(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color LabelColor(0.84f, 0.8f, 0.93f, 1.0f);

engine::Text& AddText(engine::GameObject& parent, const char* name, float size, engine::FontStyle style,
                      engine::Color color) {
    engine::GameObject& object = engine::RectTransform::Create(name, parent).gameObject();
    engine::Text& text = object.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetFontStyle(style);
    text.SetColor(color);
    text.SetWrapping(true);
    text.SetRaycastTarget(false);
    return text;
}

} // namespace

NotificationSnackBar::NotificationSnackBar(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

NotificationSnackBar& NotificationSnackBar::Create(engine::GameObject& parent) {
    // The bar waits beyond the canvas's edge, which a window wider than the canvas shows: it is clipped to
    // the canvas.
    engine::RectTransform& area = engine::RectTransform::Create("SnackBarArea", parent);
    area.FillParent();
    area.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& rect = engine::RectTransform::Create("SnackBar", area.gameObject());
    // Anchor and pivot are both at the top centre, so x = 0 is the middle of the canvas and a y of
    // -72 leaves that much space above the card.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The height of 160 is a starting value; the vertical fitter added below replaces it with the
    // height the content prefers.
    rect.SetSize({BarWidth, 160.0f});
    // Waits a screen's width to the left; slides in to the middle and out to the right.
    rect.SetAnchoredPosition({-engine::Canvas::defaultReferenceResolution.x, -TopMargin});
    engine::GameObject& bar = rect.gameObject();

    RoundedCard::AddShaped(bar, {40.0f, CardColor, RoundedCard::Border{CardEdgeColor, 2.0f},
                                 RoundedCard::Shadow{{0.0f, 0.0f, 0.0f, 0.45f}, 28.0f, {0.0f, -10.0f}}});

    auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({36.0f, 40.0f, 30.0f, 30.0f});
    row.SetSpacing(32.0f);
    row.SetChildAlignment(engine::Alignment::MiddleLeft);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);
    auto& fitter = bar.AddComponent<engine::ContentSizeFitter>();
    fitter.SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);

    engine::GameObject& badgeObject = engine::RectTransform::Create("IconBadge", bar).gameObject();
    // A corner radius of half the side, 56 of 112, makes the badge a circle.
    RoundedCard::AddShaped(badgeObject, {BadgeSize * 0.5f, BadgeColor}).SetRaycastTarget(false);
    auto& badgeSize = badgeObject.AddComponent<engine::LayoutElement>();
    // The row controls its children's sizes; a minimum equal to the preferred size stops long
    // texts from squeezing the badge.
    badgeSize.SetMinimumSize(BadgeSize, BadgeSize);
    badgeSize.SetPreferredSize(BadgeSize, BadgeSize);
    engine::RectTransform& iconRect = engine::RectTransform::Create("Icon", badgeObject);
    iconRect.SetSize({IconSize, IconSize});
    engine::Image& icon = iconRect.gameObject().AddComponent<engine::Image>();
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    // Stays hidden until ShowIcon or LoadIcon has a sprite for it.
    iconRect.gameObject().SetActive(false);

    engine::GameObject& column = engine::RectTransform::Create("Texts", bar).gameObject();
    auto& columnLayout = column.AddComponent<engine::VerticalLayoutGroup>();
    columnLayout.SetSpacing(8.0f);
    columnLayout.SetChildControlSize(true, true);
    columnLayout.SetChildForceExpand(true, false);
    auto& columnSize = column.AddComponent<engine::LayoutElement>();
    // The row does not force its children to expand, so this flexible width is what gives the text
    // column the space left beside the badge.
    columnSize.SetFlexibleSize(1.0f, -1.0f);
    engine::Text& header = AddText(column, "Header", 42.0f, engine::FontStyle::Bold, HeaderColor);
    engine::Text& label = AddText(column, "Label", 34.0f, engine::FontStyle::Regular, LabelColor);

    auto& updater = bar.AddComponent<LayoutGroopUpdater>(&fitter);
    NotificationSnackBar& snackBar =
        bar.AddComponent<NotificationSnackBar>(Fields{&icon, &header, &label, {&updater}});
    // Left inactive, so that activation by the first message starts its slide.
    bar.SetActive(false);
    return snackBar;
}

void NotificationSnackBar::Awake() {
    // Read in Awake, before OnEnable can move the bar, so it holds the off-screen position that
    // Create set.
    _startPosition = engine::RectTransform::Of(gameObject()).anchoredPosition();
}

void NotificationSnackBar::OnEnable() {
    UpdateLayouts();
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // A tween left from an earlier showing would go on moving the bar after it is put back at the
    // start, so it is killed first.
    engine::Application::Current().Tweens().KillTarget(rect);
    rect.SetAnchoredPosition(_startPosition);
    engine::UiTweens::AnchoredMoveX(rect, 0.0f, SlideSeconds);
    const engine::Task<void> hiding = StartCoroutine([this]() -> engine::Task<void> {
        // The wait begins along with the slide-in, so the card rests in the middle for about
        // ShownSeconds less SlideSeconds.
        co_await engine::Delay(ShownSeconds);
        MoveBack();
    });
}

void NotificationSnackBar::MoveBack() {
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // A slide-in that is still running would compete with the slide-out for the same x.
    engine::Application::Current().Tweens().KillTarget(rect);
    // _startPosition.x is negative, so its negation lies equally far to the right: a start of
    // -1000 would give an exit at 1000.
    engine::UiTweens::AnchoredMoveX(rect, -_startPosition.x, SlideSeconds)
        .OnComplete([bar = engine::Ref<NotificationSnackBar>(this)] {
            if (bar) {
                engine::RectTransform::Of(bar->gameObject()).SetAnchoredPosition(bar->_startPosition);
                bar->gameObject().SetActive(false);
            }
        });
}

void NotificationSnackBar::UpdateLayouts() {
    for (const engine::Ref<LayoutGroopUpdater>& updater : _fields.groupUpdater) {
        if (updater) {
            updater->UpdateLayoutGroup();
        }
    }
}

void NotificationSnackBar::SetNotificationUIData(const NotificationItem* item) {
    // Updaters ignore inactive objects, so for a hidden bar OnEnable makes this call instead. For
    // a visible one the rebuild waits for the end of the frame, by which time the new texts are
    // set.
    if (gameObject().activeInHierarchy()) {
        UpdateLayouts();
    }
    // This and the failure below both hide the bar, so an earlier message does not stay up in
    // place of the one that could not be shown.
    if (!item || !_fields.header || !_fields.label) {
        engine::Log::Warning(item ? "varmo - snack bar message not shown: the bar has no texts"
                                  : "varmo - snack bar message not shown: no message of that type");
        gameObject().SetActive(false);
        return;
    }
    // If the second translation throws, the header has already changed; hiding the bar keeps the
    // mixed texts off the screen.
    try {
        _fields.header->SetText(DataConvertExtentions::Translate(item->header));
        _fields.label->SetText(DataConvertExtentions::Translate(item->label));
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("varmo - snack bar message not shown: ") + error.what());
        gameObject().SetActive(false);
        return;
    }
    ShowIcon(item->sprite);
    // Comes last because activation runs OnEnable, which starts the slide and the layout refresh
    // and needs the content in place.
    gameObject().SetActive(true);
}

void NotificationSnackBar::ShowIcon(const std::string& key) {
    engine::Image* icon = _fields.icon.Get();
    if (!icon) {
        return;
    }
    // Recorded before the lookup, even for an empty key, so a load still running for an earlier
    // message finds that its key no longer matches.
    _iconKey = key;
    std::shared_ptr<engine::Sprite> sprite;
    if (const auto known = _icons.find(key); known != _icons.end()) {
        sprite = known->second;
    } else if (SpriteLibrary* library = SpriteLibrary::Current(); library && !key.empty()) {
        sprite = library->Find(key);
        if (sprite) {
            _icons.emplace(key, sprite);
        } else {
            // The sprite stays null for now, and LoadIcon fills the image in when the load is
            // done.
            const engine::Task<void> load = LoadIcon(key);
        }
    }
    // A null sprite also clears the previous message's picture, so it does not appear beside the
    // new text.
    icon->SetSprite(sprite);
    icon->gameObject().SetActive(sprite != nullptr);
}

// The key is taken by value because the coroutine goes on after ShowIcon has returned, when a
// reference could be dangling.
engine::Task<void> NotificationSnackBar::LoadIcon(std::string key) {
    SpriteLibrary* library = SpriteLibrary::Current();
    if (!library) {
        co_return;
    }
    std::shared_ptr<engine::Sprite> sprite;
    try {
        auto load = library->Load(key);
        sprite = co_await load;
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - snack bar icon " + key + " not loaded: " + error.what());
        co_return;
    }
    // emplace keeps an entry that is already there, so when the same key was loaded twice, the
    // second result does not replace the first.
    _icons.emplace(key, sprite);
    // If message B replaces message A while A's icon loads, the sprite is cached for later, but
    // _iconKey now holds B's key and the image is left alone.
    if (_iconKey == key && _fields.icon) {
        _fields.icon->SetSprite(sprite);
        _fields.icon->gameObject().SetActive(true);
    }
}

} // namespace varmo
