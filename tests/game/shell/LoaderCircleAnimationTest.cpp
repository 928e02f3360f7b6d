/*
 * Tests the loading overlay: its two background styles, its blocking of taps and its spinning
 * ring. The fixture creates the overlay on the canvas, where it starts hidden, and SetLoader sets
 * visibility and style together. The animation test advances the clock by fixed amounts and
 * compares the ring's rotation, fill and direction with the expected course.
 */
#include "game/shell/LoaderCircleAnimation.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "game/shell/ShellTestScene.h"

namespace varmo {
namespace {

class LoaderCircleAnimationTest : public test::ShellTestScene {
protected:
    LoaderCircleAnimation& loader = LoaderCircleAnimation::Create(canvas.gameObject());
};

TEST_F(LoaderCircleAnimationTest, EachStyleRecoloursTheSameOverlayAndHidingKeepsTheStyle) {
    EXPECT_FALSE(loader.IsShown());
    loader.SetLoader(true, LoaderType::Transparent);
    EXPECT_TRUE(loader.IsShown());
    EXPECT_EQ(loader.background()->color(), LoaderCircleAnimation::TransparentColor);
    loader.SetLoader(true, LoaderType::Darkened);
    EXPECT_TRUE(loader.IsShown());
    EXPECT_EQ(loader.background()->color(), LoaderCircleAnimation::DarkenedColor);
    EXPECT_EQ(&loader.background()->gameObject(), &loader.gameObject());
    // The style argument is applied on a hiding call too: the overlay was darkened, and the colour
    // is transparent afterwards.
    loader.SetLoader(false, LoaderType::Transparent);
    EXPECT_FALSE(loader.IsShown());
    EXPECT_EQ(loader.background()->color(), LoaderCircleAnimation::TransparentColor);
    // A style the enumeration does not have leaves the colour as it was.
    loader.SetLoader(true, static_cast<LoaderType>(7));
    EXPECT_TRUE(loader.IsShown());
    EXPECT_EQ(loader.background()->color(), LoaderCircleAnimation::TransparentColor);
}

TEST_F(LoaderCircleAnimationTest, EvenTheTransparentOverlayTakesEveryTap) {
    int taps = 0;
    engine::GameObject& object = AddObject("Behind", {300.0f, 300.0f});
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>().onClick().Subscribe([&taps] { ++taps; });
    // The button was added after the overlay and would lie above it, so the overlay is moved to
    // the front first.
    loader.gameObject().SetAsLastSibling();
    loader.SetLoader(true, LoaderType::Transparent);
    // The tap's result is not asserted, because this tap is meant to miss the button. The counter
    // decides.
    engine::ui::Tap(object);
    EXPECT_EQ(taps, 0);
    loader.SetLoader(false, LoaderType::Transparent);
    engine::ui::Tap(object);
    EXPECT_EQ(taps, 1);
}

TEST_F(LoaderCircleAnimationTest, TheRingSpinsAndItsFillTurnsBackAtEitherEnd) {
    loader.SetLoader(true, LoaderType::Darkened);
    engine::Image& ring = *loader.circle();
    // After 0.5 seconds the ring stands at -100 degrees, which is 200 degrees a second, and its
    // fill is half, so a full sweep takes about one second.
    app.Advance(0.5);
    EXPECT_NEAR(ring.transform().LocalRotation(), -100.0f, 1.0f);
    EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.02f);
    EXPECT_EQ(loader.direction(), 1);
    const bool clockwise = ring.fillClockwise();
    // The total is now 1.1 seconds, just past the full end, so the fill is shrinking with its
    // winding reversed. Another second brings it to 2.1, past the empty end, and both flip back.
    app.Advance(0.6);
    EXPECT_EQ(loader.direction(), -1);
    EXPECT_NE(ring.fillClockwise(), clockwise);
    EXPECT_LT(ring.fillAmount(), 0.99f);
    app.Advance(1.0);
    EXPECT_EQ(loader.direction(), 1);
    EXPECT_EQ(ring.fillClockwise(), clockwise);
    // Hidden, it stands still.
    loader.SetLoader(false, LoaderType::Darkened);
    const float rotation = ring.transform().LocalRotation();
    app.Advance(0.5);
    EXPECT_EQ(ring.transform().LocalRotation(), rotation);
}

} // namespace
} // namespace varmo
