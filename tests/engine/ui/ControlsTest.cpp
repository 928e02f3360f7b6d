/*
 * Operates buttons, toggles and a slider by simulated pointer and by direct calls, and checks
 * their state and what they report; a last test runs the interface tweens. Controls are placed
 * relative to the middle of the canvas, which is at (540, 960). Toggles made by AddToggle write
 * their changes to one shared list, which a test clears between steps so that it can compare the
 * exact order of reports.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTweens.h"

#include <vector>

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Toggle;
using engine::ToggleGroup;
using engine::Vector2;

class ControlsTest : public UiTestScene {
protected:
    // A toggle with a checkmark; changes are recorded as "name=on".
    Toggle& AddToggle(const std::string& name, float x, ToggleGroup* group) {
        Image& background = AddImage(name, {x, 0}, {100, 100});
        Toggle& toggle = background.gameObject().AddComponent<Toggle>();
        Image& check = AddImage(name + "Check", {0, 0}, {50, 50}, &background.gameObject());
        // The checkmark lies over the middle of the background, just where a tap lands, so it must
        // not catch the pointer itself.
        check.SetRaycastTarget(false);
        toggle.SetGraphic(&check);
        toggle.SetGroup(group);
        // Subscribed after joining the group, so nothing that joining may change is recorded. The
        // name is captured by copy because the callback outlives this call.
        toggle.onValueChanged().Subscribe(
            [this, name](bool on) { changes.push_back(name + "=" + (on ? "1" : "0")); });
        return toggle;
    }

    std::vector<std::string> changes;
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable) {
    auto& button = AddImage("Button", {0, 0}, {200, 100}).gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick().Subscribe([&clicks] { ++clicks; });
    engine::ui::Tap(button.gameObject());
    button.Click();
    // One click from the tap and one from the direct call.
    EXPECT_EQ(clicks, 2);

    button.SetInteractable(false);
    engine::ui::Tap(button.gameObject());
    button.Click();
    EXPECT_EQ(clicks, 2);
    // Being interactable is not enough: a disabled button ignores Click as well.
    button.SetEnabled(false);
    button.SetInteractable(true);
    button.Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnAndStartsWithTheFirst) {
    auto& group = GameObject::Create("Tabs", &canvas.gameObject()).AddComponent<ToggleGroup>();
    Toggle& first = AddToggle("First", -200, &group);
    Toggle& second = AddToggle("Second", 0, &group);
    Toggle& third = AddToggle("Third", 200, &group);
    // No toggle was switched on by hand; after one frame the group has turned on its first member.
    app.RunFrames(1);
    EXPECT_TRUE(first.isOn());
    EXPECT_TRUE(first.graphic()->enabled());
    EXPECT_FALSE(second.graphic()->enabled());

    // Drops what was reported while the group chose its first toggle.
    changes.clear();
    engine::ui::Tap(third.gameObject());
    // The others are off before the new one reports.
    EXPECT_EQ(changes, (std::vector<std::string>{"First=0", "Third=1"}));
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&third});

    // The one that is on stays on when tapped again: the group allows no switching off.
    engine::ui::Tap(third.gameObject());
    EXPECT_TRUE(third.isOn());
    group.SetAllowSwitchOff(true);
    engine::ui::Tap(third.gameObject());
    EXPECT_FALSE(group.AnyTogglesOn());

    changes.clear();
    // The silent setter still keeps the group to one toggle: turning on the first turns off the
    // second, and neither is reported.
    second.SetIsOnWithoutNotify(true);
    first.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(second.isOn());
}

TEST_F(ControlsTest, ToggleOutsideAGroupFlipsAndDestroyedMembersLeaveTheGroup) {
    auto& group = GameObject::Create("Group", &canvas.gameObject()).AddComponent<ToggleGroup>();
    // With switching off allowed, the group may be left with nothing on once the active toggle is
    // destroyed.
    group.SetAllowSwitchOff(true);
    Toggle& kept = AddToggle("Kept", -200, &group);
    Toggle& gone = AddToggle("Gone", 200, &group);
    Toggle& loose = AddToggle("Loose", 0, nullptr);
    engine::ui::Tap(loose.gameObject());
    engine::ui::Tap(loose.gameObject());
    EXPECT_EQ(changes, (std::vector<std::string>{"Loose=1", "Loose=0"}));

    gone.SetIsOn(true);
    GameObject::Destroy(gone.gameObject());
    app.RunFrames(1);
    EXPECT_FALSE(group.AnyTogglesOn());
    // The group has to work on after losing its active member, and list only the one that is left.
    kept.SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{&kept});
}

TEST_F(ControlsTest, SliderTakesItsValueFromThePointerAlongTheTrackAndShowsIt) {
    Image& track = AddImage("Slider", {0, 0}, {400, 40});
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    RectTransform& fillArea = RectTransform::Create("FillArea", track.gameObject());
    fillArea.FillParent();
    RectTransform& fill = RectTransform::Create("Fill", fillArea.gameObject());
    // With no size of its own, the fill gets its width entirely from the anchors the slider sets
    // within the fill area.
    fill.SetSizeDelta({});
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged().Subscribe([&values](float value) { values.push_back(value); });

    // Pressed a quarter along, dragged to 0.68 of the way, then beyond the end.
    app.GetInput().QueuePointer(
        {engine::PointerEvent::Kind::Down, canvas.CanvasToScreen({540 - 100, 960}), 0});
    // A frame runs between the events so that the press and the drag are handled one after the
    // other.
    app.RunFrames(1);
    app.GetInput().QueuePointer(
        {engine::PointerEvent::Kind::Move, canvas.CanvasToScreen({540 + 72, 960}), 0});
    app.RunFrames(1);
    EXPECT_EQ(slider.value(), 7);
    // The fill follows the rounded value, not the pointer: 7 of 10 is 280 of the 400 units, while
    // the pointer stands at 272.
    EXPECT_FLOAT_EQ(fill.Size().x, 280);
    app.GetInput().QueuePointer(
        {engine::PointerEvent::Kind::Move, canvas.CanvasToScreen({540 + 900, 960}), 0});
    app.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, canvas.CanvasToScreen({540 + 900, 960}), 0});
    app.RunFrames(1);
    // The track runs from 340 to 740. A quarter along gives 2.5, rounded to 3; 0.68 gives 6.8,
    // rounded to 7; beyond the end the value is held at 10. Releasing at the same place reports
    // nothing more.
    EXPECT_EQ(values, (std::vector<float>{3, 7, 10}));

    slider.SetDirection(engine::Slider::Direction::RightToLeft);
    slider.SetValueWithoutNotify(2.6f);
    EXPECT_EQ(slider.value(), 3);
    // The value 3 now fills the last 120 units of the track, so the fill starts 280 units from its
    // left end. The list of values keeps its three entries, as the silent setter reports nothing.
    EXPECT_EQ(fill.CanvasBounds().x, 340 + 280);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ControlsTest, InterfaceTweensFadeTintMoveAndResizeTheirTargets) {
    Image& image = AddImage("Panel", {0, 0}, {100, 100});
    auto& group = image.gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform& rect = image.rectTransform();
    // Four tweens share one object and must not disturb each other. Halfway, opacity and red have
    // gone from 1 to 0.5, the height position from 0 to 100 and the width from 100 to 200.
    engine::UiTweens::Fade(group, 0.0f, 1.0).SetEase(engine::Ease::Linear);
    engine::UiTweens::Tint(image, {0, 0, 0, 1}, 1.0).SetEase(engine::Ease::Linear);
    engine::UiTweens::AnchoredMoveY(rect, 200.0f, 1.0).SetEase(engine::Ease::Linear);
    engine::UiTweens::SizeDelta(rect, {300, 100}, 1.0).SetEase(engine::Ease::Linear);
    app.Advance(0.5);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-3);
    EXPECT_NEAR(image.color().r, 0.5f, 1e-3);
    EXPECT_NEAR(rect.anchoredPosition().y, 100.0f, 1e-2);
    EXPECT_NEAR(rect.Size().x, 200.0f, 1e-2);
    app.Advance(0.5);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(0, 200));

    auto fade = engine::UiTweens::Fade(image, 0.0f, 1.0);
    // The fade is destroyed along with its target halfway through, so its handle must turn
    // inactive before its time is up.
    GameObject::Destroy(image.gameObject());
    app.Advance(0.5);
    EXPECT_FALSE(fade.IsActive());
}

} // namespace
