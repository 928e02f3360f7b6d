/*
 * Builds the full-screen ad, the banner and the consent form from interface objects and turns
 * button presses into callbacks. Each panel has its own root canvas, held in a Ref that is tested
 * before use. The ad and the consent form are built anew for each request, while the banner is
 * built once and then switched on and off. In the ad, AdCountdown decides when the close control
 * appears, and the skip control asks it whether the ad has ended. The ad and the consent form each
 * hold their answer callback in a shared slot that the first press empties.
 */
#include "platform/ads/AdOverlay.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>
#include <string>

namespace platform {

namespace {

const engine::Color Backdrop(0.05f, 0.05f, 0.08f, 0.96f);
const engine::Color Card(0.97f, 0.95f, 0.99f, 1.0f);
const engine::Color Accent(0.85f, 0.28f, 0.74f, 1.0f);
const engine::Color Muted(0.35f, 0.35f, 0.4f, 1.0f);
const engine::Color Ink(0.1f, 0.1f, 0.12f, 1.0f);
const engine::Color White(1.0f, 1.0f, 1.0f, 1.0f);

// The canvas survives scene loads, so a scene change does not clean it up: whoever keeps the
// returned object must destroy it.
engine::GameObject& OverlayCanvas(const char* name, int sortingOrder) {
    engine::Canvas& canvas = engine::Canvas::Create(name, sortingOrder);
    engine::GameObject::DontDestroyOnLoad(canvas.gameObject());
    return canvas.gameObject();
}

engine::RectTransform& Box(const char* name, engine::GameObject& parent, engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    rect.gameObject().AddComponent<engine::Image>().SetColor(color);
    return rect;
}

engine::Text& Label(const char* name, engine::GameObject& parent, std::string text, float size,
                    engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, parent);
    // The text takes its size from its parent, so a caller that wants margins or a fixed area
    // first makes a rectangle for it and passes that as parent.
    rect.FillParent();
    engine::Text& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetWrapping(true);
    label.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    return label;
}

// A button of that size, anchored at (anchor) with its pivot there, offset by position.
engine::Button& AddButton(const char* name, engine::GameObject& parent, std::string caption,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                          engine::Color fill, engine::Color ink) {
    engine::RectTransform& rect = Box(name, parent, fill);
    // With both anchors and the pivot on one point, position is the offset of that same corner.
    // Anchor {1, 1} with position {-40, -60} puts the button's top right corner 40 left of and 60
    // below the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSize(size);
    Label("Caption", rect.gameObject(), std::move(caption), 44.0f, ink);
    return rect.gameObject().AddComponent<engine::Button>();
}

// Counts the ad down on game time, then offers the close control in place of the countdown.
class AdCountdown : public engine::Behaviour {
public:
    AdCountdown(engine::GameObject& owner, double lengthSeconds, engine::Ref<engine::Text> countdown,
                engine::Ref<engine::GameObject> close)
        : engine::Behaviour(owner), _remaining(lengthSeconds), _countdown(std::move(countdown)),
          _close(std::move(close)) {}

    bool Ended() const { return _remaining <= 0.0; }

    // Sets the text and the close control before the first time step; a length of zero offers the
    // close control at once.
    void Start() override { Refresh(); }
    void Update() override {
        // The frame that crossed zero has already refreshed the text and the close control, so
        // nothing is left to do.
        if (Ended()) {
            return;
        }
        _remaining -= engine::Time::DeltaTime();
        Refresh();
    }

private:
    void Refresh() {
        if (_countdown) {
            // Rounded up, so the countdown never reads 0 while the ad runs: 9.2 seconds left reads
            // 10, and 0.1 reads 1.
            _countdown->SetText(Ended() ? "Thanks for watching"
                                        : "Reward in " +
                                              std::to_string(static_cast<int>(std::ceil(_remaining))) + " s");
        }
        if (_close) {
            _close->SetActive(Ended());
        }
    }

    // The last step usually takes this below zero, which is why Ended tests for zero or less.
    double _remaining;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::GameObject> _close;
};

} // namespace

// The canvases are kept across scene loads and would outlive this object, while the buttons of the
// ad and the consent form hold a pointer to it.
AdOverlay::~AdOverlay() {
    for (engine::Ref<engine::GameObject>* object : {&_ad, &_banner, &_consent}) {
        if (*object) {
            engine::GameObject::Destroy(**object);
        }
    }
}

void AdOverlay::ShowAd(AdKind kind, double lengthSeconds, std::function<void()> clicked,
                       std::function<void(bool watchedToEnd)> closed) {
    // Replacing an ad that is still open does not run that ad's closed callback.
    if (_ad) {
        engine::GameObject::Destroy(*_ad);
    }
    engine::GameObject& root = OverlayCanvas("AdPanel", AdSortingOrder);
    _ad = &root;
    engine::RectTransform& backdrop = Box("Backdrop", root, Backdrop);
    backdrop.FillParent();
    // Takes every tap that no control takes, so nothing under the ad is reached.
    backdrop.gameObject().AddComponent<engine::Button>();

    engine::RectTransform& creative = Box("Creative", backdrop.gameObject(), Accent);
    creative.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    creative.SetSize({860.0f, 860.0f});
    Label("Title", creative.gameObject(),
          kind == AdKind::RewardedVideo ? "Sponsored video\n\nTap to learn more"
                                        : "Sponsored\n\nTap to learn more",
          64.0f, White);
    engine::Button& creativeButton = creative.gameObject().AddComponent<engine::Button>();
    // A tap only reports; the ad stays open and may report further taps. The callback is called
    // unchecked, so it must not be empty.
    creativeButton.onClick().Subscribe([clicked] { clicked(); });

    engine::RectTransform& countdownRect = engine::RectTransform::Create("Countdown", backdrop.gameObject());
    countdownRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    countdownRect.SetPivot({0.5f, 0.0f});
    countdownRect.SetAnchoredPosition({0.0f, 300.0f});
    countdownRect.SetSize({900.0f, 100.0f});
    engine::Text& countdown = Label("Text", countdownRect.gameObject(), "", 48.0f, White);

    // Both controls end the ad once: whichever is pressed first removes the panel.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(closed));
    // Each button's handler holds its own copy of finish, but the copies share one slot through
    // answer, so the first press disarms the other control too. An empty closed callback looks
    // like an ad already answered, and the panel would stay.
    auto finish = [this, answer](bool watchedToEnd) {
        if (!*answer) {
            return;
        }
        // The callback is taken out and the panel removed before the report, so a receiver that
        // opens another ad from inside it does not have the new panel removed.
        const std::function<void(bool)> report = std::exchange(*answer, {});
        if (_ad) {
            engine::GameObject::Destroy(*_ad);
            _ad.Reset();
        }
        report(watchedToEnd);
    };
    engine::Button& skip = AddButton("SkipButton", backdrop.gameObject(), "Skip", {0.0f, 1.0f},
                                     {40.0f, -60.0f}, {240.0f, 110.0f}, Muted, White);
    engine::Button& close = AddButton("CloseButton", backdrop.gameObject(), "Close  X", {1.0f, 1.0f},
                                      {-40.0f, -60.0f}, {280.0f, 110.0f}, White, Ink);
    // Offered only once the ad has run.
    close.gameObject().SetActive(false);
    const engine::Ref<engine::GameObject> closeObject(close.gameObject());
    AdCountdown& timer =
        root.AddComponent<AdCountdown>(lengthSeconds, engine::Ref<engine::Text>(countdown), closeObject);
    const engine::Ref<AdCountdown> timerRef(timer);
    // Skip stays on screen after the end, so the timer decides what a press means: in a 10 second
    // ad, a press at 4 seconds reports false and one at 12 reports true. A timer that is gone
    // counts as not watched.
    skip.onClick().Subscribe([finish, timerRef] { finish(timerRef && timerRef->Ended()); });
    // No test of the timer is needed, since this control becomes active only when the countdown
    // has ended.
    close.onClick().Subscribe([finish] { finish(true); });
}

void AdOverlay::SetBannerShown(bool shown) {
    // Hiding keeps the objects for the next show, and does nothing if the banner was never built.
    if (!shown) {
        if (_banner) {
            _banner->SetActive(false);
        }
        return;
    }
    if (!_banner) {
        engine::GameObject& root = OverlayCanvas("BannerAd", BannerSortingOrder);
        _banner = &root;
        engine::RectTransform& bar = Box("Bar", root, Card);
        // Anchored to both bottom corners, the bar stretches with the screen; the size delta of 0
        // below then means full width, and only the height is fixed.
        bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        bar.SetPivot({0.5f, 0.0f});
        bar.SetAnchoredPosition({0.0f, 0.0f});
        bar.SetSizeDelta({0.0f, BannerHeight});
        engine::RectTransform& mark = Box("Mark", bar.gameObject(), Accent);
        mark.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        mark.SetPivot({0.0f, 0.5f});
        mark.SetAnchoredPosition({30.0f, 0.0f});
        mark.SetSize({100.0f, 100.0f});
        Label("Ad", mark.gameObject(), "Ad", 40.0f, White);
        engine::RectTransform& text = engine::RectTransform::Create("Text", bar.gameObject());
        text.FillParent();
        // The mark covers 30 to 130 from the left edge, so starting the text at 160 leaves a gap
        // of 30.
        text.SetOffsetMin({160.0f, 0.0f});
        text.SetOffsetMax({-30.0f, 0.0f});
        Label("Message", text.gameObject(), "Sponsored banner: new stories every week", 40.0f, Ink);
    }
    _banner->SetActive(true);
}

void AdOverlay::ShowConsentForm(std::function<void(bool accepted)> answered) {
    if (_consent) {
        engine::GameObject::Destroy(*_consent);
    }
    engine::GameObject& root = OverlayCanvas("ConsentForm", ConsentSortingOrder);
    _consent = &root;
    engine::RectTransform& backdrop = Box("Backdrop", root, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    backdrop.FillParent();
    // Takes taps beside the card, so the form can be left only through its two buttons.
    backdrop.gameObject().AddComponent<engine::Button>();
    engine::RectTransform& card = Box("Card", backdrop.gameObject(), Card);
    card.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    card.SetSize({920.0f, 1000.0f});
    engine::RectTransform& title = engine::RectTransform::Create("Title", card.gameObject());
    title.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    title.SetPivot({0.5f, 1.0f});
    title.SetAnchoredPosition({0.0f, -50.0f});
    // The width is relative to the card: 920 less 80 gives 840, or 40 free on each side.
    title.SetSizeDelta({-80.0f, 100.0f});
    Label("Text", title.gameObject(), "Your privacy", 60.0f, Ink);
    engine::RectTransform& body = engine::RectTransform::Create("Body", card.gameObject());
    body.FillParent();
    // Keeps the text clear of its neighbours: the buttons reach 190 from the bottom and the title
    // 150 from the top, which leaves 560 of the card's 1000 for the body.
    body.SetOffsetMin({60.0f, 260.0f});
    body.SetOffsetMax({-60.0f, -180.0f});
    Label("Text", body.gameObject(),
          "We and our ad partners use data from this device to show ads that fit you and to measure them. "
          "You can change your choice at any time in the settings.",
          40.0f, Ink);

    auto answer = std::make_shared<std::function<void(bool)>>(std::move(answered));
    // Works as finish does in ShowAd: both buttons share one slot, the first press wins, and the
    // form is gone before the answer is reported.
    auto choose = [this, answer](bool accepted) {
        if (!*answer) {
            return;
        }
        const std::function<void(bool)> report = std::exchange(*answer, {});
        if (_consent) {
            engine::GameObject::Destroy(*_consent);
            _consent.Reset();
        }
        report(accepted);
    };
    AddButton("DeclineButton", card.gameObject(), "Decline", {0.0f, 0.0f}, {60.0f, 60.0f}, {360.0f, 130.0f},
              Muted, White)
        .onClick()
        .Subscribe([choose] { choose(false); });
    AddButton("AcceptButton", card.gameObject(), "Accept", {1.0f, 0.0f}, {-60.0f, 60.0f}, {360.0f, 130.0f},
              Accent, White)
        .onClick()
        .Subscribe([choose] { choose(true); });
}

} // namespace platform
