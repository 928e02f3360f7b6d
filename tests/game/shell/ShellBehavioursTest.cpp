/*
 * Gathers tests for small, independent shell components: vibrating buttons, the entry counter, the
 * update pop-up, links, sound, translated labels, the input frame and nested scrolling. They share
 * a fixture that adds nothing to the common shell scene. Most follow one pattern: write a stored
 * setting, create or activate the component, then read what it wrote or what a recording device
 * received. Tables of cases clear the settings between rows so that a missing value can be tested
 * as well.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Text.h"
#include "game/shell/AudioManager.h"
#include "game/shell/EntryCounter.h"
#include "game/shell/ExternalLink.h"
#include "game/shell/InputFieldFix.h"
#include "game/shell/OpenStoreLink.h"
#include "game/shell/ScrollRectEx.h"
#include "game/shell/ShellTestScene.h"
#include "game/shell/TranslateText.h"
#include "game/shell/VibrateButton.h"

#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using platform::HapticImpulse;
using Type = VibrateButton::VibrateType;

class ShellBehavioursTest : public test::ShellTestScene {};

TEST_F(ShellBehavioursTest, VibratingButtonsFollowTheSettingAndHeavyGivesTheLightImpulse) {
    struct Case {
        std::optional<int> vibration;
        Type type;
        std::optional<HapticImpulse> impulse;
    };
    // A missing setting counts as on and 0 silences each type. Heavy is expected to give the Light
    // impulse, and a type outside the enumeration, here 5, gives none.
    const Case cases[] = {
        {std::nullopt, Type::Light, HapticImpulse::Light},
        {1, Type::Medium, HapticImpulse::Medium},
        {1, Type::Heavy, HapticImpulse::Light},
        {0, Type::Light, std::nullopt},
        {0, Type::Heavy, std::nullopt},
        {1, static_cast<Type>(5), std::nullopt},
    };
    for (const Case& c : cases) {
        settings.DeleteAll();
        if (c.vibration) {
            settings.SetInt(PlayerPrefsHandler::VIBRATION_INT, *c.vibration);
        }
        // A new recorder for each case starts with no calls, so the expected count is simply 1 or
        // 0.
        platform::RecordingVibrator device;
        DeviceServices::Publish(&shell, &device);
        engine::GameObject& object = AddObject("Button", {200.0f, 100.0f});
        object.AddComponent<engine::Image>();
        VibrateButton::AddTo(object.AddComponent<engine::Button>(), c.type);
        ASSERT_TRUE(engine::ui::Tap(object));
        ASSERT_EQ(device.Calls().size(), c.impulse ? 1u : 0u) << static_cast<int>(c.type);
        if (c.impulse) {
            EXPECT_EQ(device.Calls()[0].kind, platform::RecordingVibrator::CallKind::Haptic);
            EXPECT_EQ(device.Calls()[0].impulse, *c.impulse);
        }
        // Removes the button and runs a frame, so that the next case taps only its own.
        engine::GameObject::Destroy(object);
        app.RunFrames(1);
        // Puts the fixture's vibrator back before the local recorder goes out of scope, as only a
        // pointer was published.
        DeviceServices::Publish(&shell, &vibrator);
    }
}

TEST_F(ShellBehavioursTest, TheEntryCounterCountsHomeEntriesUpToFour) {
    std::vector<int> counts;
    for (int entry = 0; entry < 6; ++entry) {
        EntryCounter& counter = EntryCounter::Create(canvas.gameObject());
        // The default of -1 cannot be mistaken for a count, so it would reveal a counter that
        // stored nothing. Creation alone must store the value, as no frame is run.
        counts.push_back(settings.GetInt(PlayerPrefsHandler::RATE_GAME_INT, -1));
        engine::GameObject::Destroy(counter.gameObject());
    }
    // Six entries give 1, 2, 3, 4 and then stay at 4.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 4, 4}));
}

TEST_F(ShellBehavioursTest, TheUpdatePopUpSpeaksTheStoredLanguageAndOpensTheStorePage) {
    struct Case {
        std::optional<const char*> language;
        const char* header;
        const char* button;
    };
    // Both a missing language and one without its own texts, such as Deu, fall back to English.
    const Case cases[] = {
        {std::nullopt, "Your app version is outdated.", "Go to Store"},
        {"Eng", "Your app version is outdated.", "Go to Store"},
        {"Rus", "Версия приложения устарела", "Перейти в стор"},
        {"Esp", "Tu versión de la app está desactualizada", "Ir a la tienda"},
        {"Deu", "Your app version is outdated.", "Go to Store"},
    };
    OpenStoreLink& link = OpenStoreLink::CreatePopUp(canvas.gameObject());
    for (const Case& c : cases) {
        settings.DeleteAll();
        if (c.language) {
            settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, *c.language);
        }
        // One pop-up serves all the cases: it picks its texts on activation, so it is hidden at
        // the end of each round and shown again after the setting has changed.
        link.gameObject().SetActive(true);
        EXPECT_EQ(link.gameObject().Find("Panel/Header")->GetComponent<engine::Text>()->text(), c.header);
        EXPECT_EQ(link.gameObject().Find("Panel/StoreButton/Label")->GetComponent<engine::Text>()->text(),
                  c.button);
        link.gameObject().SetActive(false);
    }
    settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, "Rus");
    link.gameObject().SetActive(true);
    EXPECT_EQ(link.gameObject().Find("Panel/Description")->GetComponent<engine::Text>()->text(),
              "Обнови приложение в сторе, чтобы оно работало корректно");
    ASSERT_TRUE(engine::ui::Tap(*link.gameObject().Find("Panel/StoreButton")));
    EXPECT_EQ(shell.OpenedUrls(), (std::vector<std::string>{"market://details?id=com.tavimo.varmoapp"}));
}

TEST_F(ShellBehavioursTest, ExternalLinksOpenTheirAddressAndAnEmptyOneIsLogged) {
    ExternalLink& link = AddObject("Link", {10.0f, 10.0f}).AddComponent<ExternalLink>();
    link.FollowUrl("https://example.org/varmo");
    link.FollowUrl("");
    // Two links were followed but only one address was opened, so the second call must stop at the
    // log line.
    EXPECT_EQ(shell.OpenedUrls(), (std::vector<std::string>{"https://example.org/varmo"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "an external link has no address"));
}

TEST_F(ShellBehavioursTest, TheGlobalSoundSettingMutesOrPlaysEverySound) {
    engine::SilentAudioDevice audio;
    engine::AudioDevice::SetCurrent(&audio);
    struct Case {
        std::optional<int> sound;
        float volume;
    };
    for (const Case c : {Case{std::nullopt, 1.0f}, Case{0, 0.0f}, Case{1, 1.0f}}) {
        // Starts from 0.5, a volume no case expects, so a match shows that the manager set it. A
        // missing setting must give full volume, the same as 1.
        engine::AudioListener::SetVolume(0.5f);
        settings.DeleteAll();
        if (c.sound) {
            settings.SetInt(PlayerPrefsHandler::SOUND_INT, *c.sound);
        }
        AudioManager& manager = AudioManager::Create(canvas.gameObject());
        EXPECT_EQ(engine::AudioListener::Volume(), c.volume);
        engine::GameObject::Destroy(manager.gameObject());
    }
}

TEST_F(ShellBehavioursTest, TranslatedTextsFollowTheLanguageForAsLongAsTheyLive) {
    TranslationContext::SetGlobalTable({{"Продолжить", "Continue", "Continuar", "Продолжить"}});
    settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, "Eng");
    TranslateText& label = TranslateText::Create(canvas.gameObject(), "Продолжить", 40.0f);
    EXPECT_EQ(label.translatableText()->text(), "Continue");
    EXPECT_EQ(label.key(), "Продолжить");
    settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, "Esp");
    // The stored language is changed before the event is raised, because the label takes its new
    // text in response to the event.
    SetLanguage::OnLanguageChanged.Raise();
    EXPECT_EQ(label.translatableText()->text(), "Continuar");
    settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, "Rus");
    // Destroying the label must also remove its handler, which is checked after one frame. The
    // final Raise would otherwise call into a label that no longer exists.
    engine::GameObject::Destroy(label.gameObject());
    app.RunFrames(1);
    EXPECT_EQ(SetLanguage::OnLanguageChanged.HandlerCount(), 0);
    SetLanguage::OnLanguageChanged.Raise();
}

TEST_F(ShellBehavioursTest, TheInputFrameMovesBehindTheInputOneFrameAfterStart) {
    engine::GameObject& field = AddObject("NameField", {600.0f, 120.0f});
    AddObject("Text", {600.0f, 120.0f}, &field);
    // The frame is added after the text, so its sibling index starts at 1 and it is drawn in
    // front.
    engine::GameObject& frame = AddObject("Frame", {620.0f, 140.0f}, &field);
    field.AddComponent<InputFieldFix>(engine::RectTransform::Of(frame));
    app.RunFrames(1);
    // The first frame must leave the order alone; only the second moves the frame to index 0,
    // behind the text.
    EXPECT_EQ(frame.SiblingIndex(), 1);
    app.RunFrames(1);
    EXPECT_EQ(frame.SiblingIndex(), 0);
}

// Counts the drags that reach it.
class DragCounter : public engine::Behaviour, public engine::BeginDragHandler, public engine::EndDragHandler {
public:
    using engine::Behaviour::Behaviour;
    void OnBeginDrag(engine::PointerEventData&) override { ++begun; }
    void OnEndDrag(engine::PointerEventData&) override { ++ended; }
    int begun = 0;
    int ended = 0;
};

TEST_F(ShellBehavioursTest, ANestedListHandsSidewaysDragsToThePagerAboveIt) {
    engine::GameObject& pager = AddObject("Pager", {1080.0f, 1600.0f});
    // The counter sits on the parent, so it sees only the drags that the inner list passes up.
    DragCounter& outer = pager.AddComponent<DragCounter>();
    engine::GameObject& list = AddObject("List", {1000.0f, 1400.0f}, &pager);
    list.AddComponent<engine::Image>();
    ScrollRectEx& scroll = list.AddComponent<ScrollRectEx>();
    scroll.SetHorizontal(false);
    // Clamping and the lack of inertia keep the list from overshooting or gliding on, so its
    // position can be read right after a drag.
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll.SetInertia(false);
    engine::RectTransform& content = engine::RectTransform::Create("Content", list);
    // The content is stretched to the list's width and hangs from its top edge. At 6000 high in a
    // list of 1400 it has 4600 to scroll and starts at position 1.
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, 6000.0f});
    scroll.SetContent(&content);
    app.RunFrames(1);

    // Sideways movement is larger here, 400 against 30, so the parent gets both the begin and the
    // end of the drag and the list stays at its top.
    ASSERT_TRUE(engine::ui::Drag(list, {-400.0f, 30.0f}));
    EXPECT_EQ(outer.begun, 1);
    EXPECT_EQ(outer.ended, 1);
    EXPECT_NEAR(scroll.NormalizedPosition(engine::Axis::Vertical), 1.0f, 1e-4f);
    // The routing flag must be cleared when the drag ends, or the vertical drag below would also
    // go to the parent.
    EXPECT_FALSE(scroll.routesToParent());

    // Now 400 upward outweighs 20 sideways: the list scrolls away from its top and the parent's
    // count stays at 1.
    ASSERT_TRUE(engine::ui::Drag(list, {20.0f, 400.0f}));
    EXPECT_EQ(outer.begun, 1);
    EXPECT_LT(scroll.NormalizedPosition(engine::Axis::Vertical), 1.0f);
}

} // namespace
} // namespace varmo
