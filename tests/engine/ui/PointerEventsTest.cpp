/*
 * Drives buttons, canvas groups, masks and scroll views with simulated pointers and checks which
 * object reacts. Input is either queued as raw events at canvas points and handled by running a
 * frame, or sent by the Tap and Drag helpers to a given object. Buttons record their names in a
 * shared list when clicked, so the list shows both who was hit and in what order. Scroll tests
 * extend the same fixture with a viewport and tall content and read the content's position, and a
 * nested scroll view shows a drag being handed to the view above.
 */
#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HandlerDispatch.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::GameObject;
using engine::PointerEvent;
using engine::PointerEventData;
using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

// A round target: hits only inside the circle that fits its rect.
class RoundImage : public engine::Image {
public:
    using Image::Image;
    // Compares the distance from the rect's centre with half the width, so the target is a circle
    // just when the rect is square. The height is not looked at.
    bool HitTest(Vector2 canvasPoint) const override {
        Vector2 local = rectTransform().CanvasToLocal(canvasPoint) - rectTransform().rect().Center();
        return local.Length() <= rectTransform().rect().width * 0.5f;
    }
};

// Objects are placed by their offset from the canvas centre, while pointers use canvas points in
// which the centre is (540, 960). A button placed at {300, 0} is therefore pressed at {540 + 300,
// 960}.
class PointerEventsTest : public UiTestScene {
protected:
    // A button with an image at a place on the canvas that records its clicks by name.
    Button& AddButton(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        engine::Image& image = AddImage(name, centre, size, parent);
        Button& button = image.gameObject().AddComponent<Button>();
        // The name is captured by copy because the callback runs long after the argument is gone.
        button.onClick().Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    // Queues a pointer event at a canvas point (converted to window pixels).
    void Pointer(PointerEvent::Kind kind, Vector2 canvasPoint, int pointerId = 0) {
        // Only queues the event; nothing reacts until a frame runs. Several events may wait for
        // the same frame and are handled in the order they were queued.
        app.GetInput().QueuePointer({kind, canvas.CanvasToScreen(canvasPoint), pointerId});
    }

    std::vector<std::string> clicks;
};

TEST_F(PointerEventsTest, TapReachesTheLastDrawnOfOverlappingButtons) {
    AddButton("Below", {0, 0}, {300, 300});
    Button& above = AddButton("Above", {50, 0}, {300, 300});
    // The centre of this button is also inside the other one, which reaches 150 to the right, so
    // drawing order decides. Tap returns whether the tap reached the object it was given.
    EXPECT_TRUE(engine::ui::Tap(above.gameObject()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Above"});

    // Being first among its siblings means being drawn first, so the other button now covers it at
    // the same point.
    above.gameObject().SetAsFirstSibling();
    engine::ui::Tap(above.gameObject());
    EXPECT_EQ(clicks.back(), "Below");
}

TEST_F(PointerEventsTest, CanvasOfHigherSortingOrderIsHitFirst) {
    engine::Canvas& popups = engine::Canvas::Create("Popups", 10);
    AddButton("Popup", {0, 0}, {200, 200}, &popups.gameObject());
    // Created after the pop-up canvas, but drawn below it.
    engine::Canvas& lower = engine::Canvas::Create("Lower", 5);
    Button& behind = AddButton("Behind", {0, 0}, {200, 200}, &lower.gameObject());

    // Order 10 beats order 5 although the lower canvas was created later.
    EXPECT_FALSE(engine::ui::Tap(behind.gameObject()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Popup"});
    // A disabled canvas no longer takes hits, which opens the way to the one below.
    popups.SetEnabled(false);
    EXPECT_TRUE(engine::ui::Tap(behind.gameObject()));
    EXPECT_EQ(clicks.back(), "Behind");
}

TEST_F(PointerEventsTest, CanvasGroupThatDoesNotBlockLetsTapsThroughAndOneNotInteractableStopsClicks) {
    Button& behind = AddButton("Behind", {0, 0}, {400, 400});
    engine::Image& overlay = AddImage("Overlay", {0, 0}, {1080, 1920});
    auto& overlayGroup = overlay.gameObject().AddComponent<engine::CanvasGroup>();

    // The overlay has no click handler, yet being a raycast target is enough to stop the tap.
    EXPECT_FALSE(engine::ui::Tap(behind.gameObject()));
    overlayGroup.SetBlocksRaycasts(false);
    EXPECT_TRUE(engine::ui::Tap(behind.gameObject()));
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});

    // This group sits on the canvas object, above the button, so its setting reaches the button
    // from an ancestor.
    auto& group = canvas.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetInteractable(false);
    // The button is still what the pointer hits, so Tap reports true, but it refuses the click and
    // the count stays at 1.
    EXPECT_TRUE(engine::ui::Tap(behind.gameObject()));
    EXPECT_EQ(clicks.size(), 1u);
    app.Advance(0.2); // the disabled look fades in
    EXPECT_EQ(behind.targetGraphic()->stateTint(), behind.colors().disabled);
    // Calling Click directly is refused as well, so the check is not limited to pointer input.
    behind.Click();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerEventsTest, MaskedChildIsNotHitOutsideTheMask) {
    Button& background = AddButton("Background", {0, 0}, {1080, 1920});
    engine::Image& viewport = AddImage("Viewport", {0, 0}, {200, 200});
    viewport.SetRaycastTarget(false);
    viewport.gameObject().AddComponent<engine::RectMask>();
    // Reaches 150 beyond the viewport's right edge.
    AddButton("Row", {150, 0}, {300, 100}, &viewport.gameObject());

    // The row spans 0 to 300 right of the centre and the mask ends at 100. A press at +50 is
    // inside both; one at +200 is inside the row's rect but outside the mask and goes to the
    // background.
    Pointer(PointerEvent::Kind::Down, {540 + 50, 960});
    Pointer(PointerEvent::Kind::Up, {540 + 50, 960});
    Pointer(PointerEvent::Kind::Down, {540 + 200, 960});
    Pointer(PointerEvent::Kind::Up, {540 + 200, 960});
    app.RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row", "Background"}));
    (void)background;
}

TEST_F(PointerEventsTest, CustomHitTestAndNonTargetsLetTapsFallThrough) {
    AddButton("Background", {0, 0}, {1080, 1920});
    GameObject& round = GameObject::Create("Round", &canvas.gameObject());
    auto& image = round.AddComponent<RoundImage>();
    image.rectTransform().SetSizeDelta({200, 200});
    round.AddComponent<Button>().onClick().Subscribe([this] { clicks.push_back("Round"); });
    // Lies over the middle of the round button but is no target, so the tap at the centre must
    // pass it and reach the button.
    AddImage("Label", {0, 0}, {50, 50}, &round).SetRaycastTarget(false);

    Pointer(PointerEvent::Kind::Down, {540, 960});
    Pointer(PointerEvent::Kind::Up, {540, 960});
    // Inside the rect's corner square but outside the circle.
    Pointer(PointerEvent::Kind::Down, {540 + 90, 960 + 90});
    // The offset (90, 90) is within the half size of 100 on both axes, but its distance from the
    // centre is about 127, beyond the radius of 100.
    Pointer(PointerEvent::Kind::Up, {540 + 90, 960 + 90});
    app.RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Round", "Background"}));
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOnTheSameButtonAndTheNearestHandlerTakesIt) {
    AddButton("Left", {-300, 0}, {200, 200});
    Button& right = AddButton("Right", {300, 0}, {200, 200});
    // A child without handlers passes its press up to the button.
    AddImage("Icon", {0, 0}, {50, 50}, &right.gameObject());

    Pointer(PointerEvent::Kind::Down, {540 - 300, 960});
    // Pressed on one button and released on the other, so neither may count a click.
    Pointer(PointerEvent::Kind::Up, {540 + 300, 960});
    app.RunFrames(1);
    EXPECT_TRUE(clicks.empty());

    // Press and release run in separate frames so that the pressed state between them can be seen.
    // The point is on the icon, so the button gets both through its child.
    Pointer(PointerEvent::Kind::Down, {540 + 300, 960});
    app.RunFrames(1);
    EXPECT_TRUE(right.IsPressed());
    Pointer(PointerEvent::Kind::Up, {540 + 300, 960});
    app.RunFrames(1);
    EXPECT_FALSE(right.IsPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

TEST_F(PointerEventsTest, ClickThatTurnsTheEventSystemOffEndsTheGestureSafely) {
    Button& modal = AddButton("Modal", {0, 0}, {300, 300});
    engine::EventSystem* events = engine::EventSystem::Current();
    ASSERT_NE(events, nullptr);
    // A screen that blocks input while it works turns the event system off from a click.
    modal.onClick().Subscribe([events] { events->SetEnabled(false); });
    Pointer(PointerEvent::Kind::Down, {540, 960});
    Pointer(PointerEvent::Kind::Up, {540, 960});
    // A second finger's tap waits in the same frame. The first click has switched the event system
    // off by then, so this tap must leave no record.
    Pointer(PointerEvent::Kind::Down, {540, 960}, 1);
    Pointer(PointerEvent::Kind::Up, {540, 960}, 1);
    app.RunFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Modal"});

    // The first gesture must leave nothing behind that blocks a new one. This tap is recorded and
    // then switches the event system off again through the same callback.
    events->SetEnabled(true);
    engine::ui::Tap(modal.gameObject());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Modal", "Modal"}));
}

TEST_F(PointerEventsTest, EachFingerClicksWhatItPressed) {
    AddButton("Left", {-300, 0}, {200, 200});
    AddButton("Right", {300, 0}, {200, 200});
    Pointer(PointerEvent::Kind::Down, {540 - 300, 960}, 0);
    Pointer(PointerEvent::Kind::Down, {540 + 300, 960}, 1);
    app.RunFrames(1);
    // The fingers are released in the opposite order to their presses. Clicks come at release, so
    // "Right" is recorded first, and the pointer id ties each release to its own press.
    Pointer(PointerEvent::Kind::Up, {540 + 300, 960}, 1);
    Pointer(PointerEvent::Kind::Up, {540 - 300, 960}, 0);
    app.RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

// With the content's anchors and pivot at its top edge, an anchored y of 0 shows the top and
// larger values scroll down the content. The far end is at 1200 - 400 = 800, the value the
// scrolling tests rely on.
class ScrollTest : public PointerEventsTest {
protected:
    // A 400 × 400 viewport at the canvas centre, content 400 × 1200 anchored at its top.
    ScrollTest() {
        engine::Image& view = AddImage("Scroll", {0, 0}, {400, 400});
        view.gameObject().AddComponent<engine::RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &RectTransform::Create("Content", view.gameObject());
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // The anchors stretch across the view, so an extra width of 0 means exactly as wide as the
        // view; the height is the full 1200.
        content->SetSizeDelta({0, 1200});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    // A child of the content placed from the content's top.
    GameObject& AtContentTop(GameObject& child, float fromTop) {
        RectTransform& rect = RectTransform::Of(child);
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetAnchoredPosition({0, -fromTop});
        return child;
    }

    ScrollRect* scroll;
    RectTransform* content;
};

TEST_F(ScrollTest, DragOnAButtonScrollsTheViewAboveItAndIsNoClick) {
    Button& row = AddButton("Row", {}, {400, 200}, &content->gameObject());
    AtContentTop(row.gameObject(), 100);
    // The button handles presses but not drags, so the drag goes on to the scroll view above it.
    // That must also cancel the pending click and release the pressed look.
    EXPECT_TRUE(engine::ui::Drag(row.gameObject(), {0, 150}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(row.IsPressed());
    EXPECT_NEAR(content->anchoredPosition().y, 150, 20); // inertia may carry it a little further
}

TEST_F(ScrollTest, ClampedContentStopsAtTheEndAndElasticContentSpringsBack) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Pulls down while the content is already at its top, so clamping has to hold it at 0.
    engine::ui::Drag(scroll->gameObject(), {0, -100});
    EXPECT_EQ(content->anchoredPosition().y, 0);

    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    // Without inertia, the spring is the only thing left to move the content after release.
    scroll->SetInertia(false);
    Pointer(PointerEvent::Kind::Down, {540, 960});
    app.RunFrames(1);
    // Moves down in four steps of 50, a frame apart, ending at y = 760 where the pointer is later
    // released.
    for (int step = 1; step <= 4; ++step) {
        Pointer(PointerEvent::Kind::Move, {540.0f, 960.0f - 50.0f * step});
        app.RunFrames(1);
    }
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200); // pulled 200 past the top, shown less
    // The release point equals the last move, so it adds no further drag before the spring takes
    // over.
    Pointer(PointerEvent::Kind::Up, {540, 760});
    app.Advance(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(ScrollTest, TheMouseWheelScrollsTheViewUnderItAndStopsAtTheEnds) {
    Button& row = AddButton("Row", {}, {400, 200}, &content->gameObject());
    AtContentTop(row.gameObject(), 100);
    // Queues a vertical wheel turn at a canvas point and runs the frame that handles it.
    auto wheel = [this](engine::Vector2 where, float steps) {
        app.GetInput().QueueScroll({canvas.CanvasToScreen(where), {0.0f, steps}});
        app.RunFrames(1);
    };
    // Over a row of the content, turned towards the reader: the content moves up by the sensitivity a step.
    wheel({540, 960}, -2.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2.0f * scroll->scrollSensitivity());
    EXPECT_TRUE(clicks.empty());
    // Far past the end, it stops where the content's bottom meets the viewport's.
    wheel({540, 960}, -100.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    // Turning the other way is stopped just as firmly at the top.
    wheel({540, 960}, 100.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
    // Outside the view, nothing scrolls.
    wheel({540, 100}, -1.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

// The content is laid out afresh for sideways use: anchored and pivoted at its left edge, as high
// as the view and 1200 wide, so scrolling on makes x negative. The wheel step is purely vertical,
// and the view applies it to the one axis it can scroll.
TEST_F(ScrollTest, AViewThatScrollsOnlySidewaysTakesTheUsualWheel) {
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1200, 0});
    app.GetInput().QueueScroll({canvas.CanvasToScreen({540, 960}), {0.0f, -1.0f}});
    app.RunFrames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -scroll->scrollSensitivity());
}

TEST_F(ScrollTest, InertiaCarriesOnAndSlowsDownAndNormalisedPositionFollows) {
    // The normalised position is 1 at the top and 0 at the bottom, the reverse of the anchored y
    // that runs from 0 to 800.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(engine::Axis::Vertical), 1.0f);
    engine::ui::Drag(scroll->gameObject(), {0, 300}, 3);
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    app.RunFrames(10);
    EXPECT_GT(content->anchoredPosition().y, released);
    // Compared with the speed ten frames later, which shows that the motion loses pace rather than
    // running on evenly.
    float speed = scroll->velocity().y;
    app.RunFrames(10);
    EXPECT_LT(scroll->velocity().y, speed);

    scroll->SetNormalizedPosition(engine::Axis::Vertical, 0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition(engine::Axis::Vertical), 0.0f);
}

// A scroll view inside another that hands a drag to the views above it when its first movement is along an
// axis it cannot scroll, as the game's nested scroll views do.
class NestedScrollRect : public ScrollRect {
public:
    using ScrollRect::ScrollRect;

    // The direction of the drag is not known yet, so both the view above and this one are
    // prepared; OnBeginDrag then picks one of them.
    void OnInitializePotentialDrag(PointerEventData& data) override {
        SendToParent<engine::InitializePotentialDragHandler>(
            [&data](auto& handler) { handler.OnInitializePotentialDrag(data); });
        ScrollRect::OnInitializePotentialDrag(data);
    }
    void OnBeginDrag(PointerEventData& data) override {
        // Only the first movement decides. With {-10, 120} the vertical part is larger, and a
        // strip that cannot scroll vertically hands the drag over. Equal parts count as
        // horizontal.
        bool moreVertical = std::abs(data.delta.y) > std::abs(data.delta.x);
        _handingOver =
            moreVertical ? !CanScroll(engine::Axis::Vertical) : !CanScroll(engine::Axis::Horizontal);
        if (_handingOver) {
            SendToParent<engine::BeginDragHandler>([&data](auto& handler) { handler.OnBeginDrag(data); });
        } else {
            ScrollRect::OnBeginDrag(data);
        }
    }
    void OnDrag(PointerEventData& data) override {
        // Follows the choice made at the start even if the pointer changes direction, so the
        // receiver gets a begin, its moves and an end that belong together.
        if (_handingOver) {
            SendToParent<engine::DragHandler>([&data](auto& handler) { handler.OnDrag(data); });
        } else {
            ScrollRect::OnDrag(data);
        }
    }
    void OnEndDrag(PointerEventData& data) override {
        if (_handingOver) {
            SendToParent<engine::EndDragHandler>([&data](auto& handler) { handler.OnEndDrag(data); });
            // Cleared after the end has been passed on, so the choice does not outlast the
            // gesture.
            _handingOver = false;
        } else {
            ScrollRect::OnEndDrag(data);
        }
    }

private:
    template <class Handler, class Call> void SendToParent(Call call) {
        // Starts at the parent, so this view does not receive the event it is handing over.
        engine::HandlerDispatch::SendUpwards<Handler>(gameObject().Parent(), call);
    }

    // True from a handed-over begin until its end; OnDrag and OnEndDrag read it to choose the
    // receiver.
    bool _handingOver = false;
};

TEST_F(ScrollTest, NestedScrollViewPassesCrossDragsToTheViewAbove) {
    engine::Image& stripView = AddImage("Strip", {}, {400, 200}, &content->gameObject());
    AtContentTop(stripView.gameObject(), 100);
    auto& strip = stripView.gameObject().AddComponent<NestedScrollRect>();
    RectTransform& stripContent = RectTransform::Create("StripContent", stripView.gameObject());
    stripContent.SetAnchors({0, 0}, {0, 1});
    stripContent.SetPivot({0, 0.5f});
    stripContent.SetSizeDelta({1600, 0});
    strip.SetContent(&stripContent);
    // Leaves the strip just the horizontal axis, which is what makes it pass on vertical drags.
    strip.SetVertical(false);

    EXPECT_TRUE(engine::ui::Drag(stripView.gameObject(), {-200, 0}));
    EXPECT_LT(stripContent.anchoredPosition().x, -150);
    // The outer view was told of a possible drag too, but that alone must not move its content.
    EXPECT_EQ(content->anchoredPosition().y, 0);

    EXPECT_TRUE(engine::ui::Drag(stripView.gameObject(), {-10, 120}));
    EXPECT_GT(content->anchoredPosition().y, 100);
    float stripPosition = stripContent.anchoredPosition().x;
    app.Advance(1.0);
    // The handed-over drag must leave the strip at rest, so a second of running time may not shift
    // it at all.
    EXPECT_EQ(stripContent.anchoredPosition().x, stripPosition);
}

TEST_F(PointerEventsTest, TapReportsAnOverlayInTheWay) {
    Button& button = AddButton("Button", {0, 0}, {200, 200});
    // Created after the button, so it is drawn on top and covers it completely.
    AddImage("Blocker", {0, 0}, {1080, 1920});
    EXPECT_FALSE(engine::ui::Tap(button.gameObject()));
    EXPECT_TRUE(clicks.empty());
}

} // namespace
