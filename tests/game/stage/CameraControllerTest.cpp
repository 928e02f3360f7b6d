/*
 * Checks how the camera controller hides a background change behind a full-screen effect. The
 * fixture puts background 0 on a bench stage with the effect group transparent, and counts
 * NodeFinished events. The tests start a change, a bare effect, a wrapped action or a restore,
 * then step the game clock across the covering and uncovering halves. At those points they compare
 * the shown picture, the effect panel, the group's alpha, the stored record and the event count.
 */
#include "game/stage/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/StageBench.h"
#include "game/stage/VisualEffectHandler.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace varmo {
namespace {

class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        NodeParser::content.backgroundData = {test::Background(0, "BgRoom", BackgroundType::Quadro),
                                              test::Background(1, "BgSchool", BackgroundType::Wide)};
        room = test::AddPicture("BgRoom");
        school = test::AddPicture("BgSchool");
        camera = &bench.BuildStage({test::SolidPicture(engine::Color::Black(), "EffectBlack")});
        camera->Background()->SetBackground(0, 0, false, false);
        Group().SetAlpha(0.0f);
        finished = CameraController::NodeFinished.SubscribeScoped([this] { ++finishedCount; });
    }

    engine::CanvasGroup& Group() const { return *camera->Effects()->GetFields().canvasGroup; }
    // The effect's enum value is the position of its panel in the graphics list.
    engine::GameObject& Panel(EffectType type) const {
        return *camera->Effects()->GetFields().graphics[static_cast<std::size_t>(type)];
    }
    const std::shared_ptr<engine::Sprite>& Shown() const {
        return camera->Background()->gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
    }
    // The fallback text tells a record that was never stored from one stored empty.
    std::string Record() const {
        return bench.settings.GetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(), "(absent)");
    }

    test::StageBench bench;
    std::shared_ptr<engine::Sprite> room;
    std::shared_ptr<engine::Sprite> school;
    CameraController* camera = nullptr;
    int finishedCount = 0;
    // Declared last and so destroyed first, before the counter its callback raises.
    engine::Event<>::ScopedSubscription finished;
};

TEST_F(CameraControllerTest, AChangeWithoutTimeHappensInsideTheCallAndReportsItselfDoneThere) {
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        finishedCount = 0;
        // Back to background 0, so the second round has a real change to make too.
        camera->Background()->SetBackground(0, 0, false, false);

        // No time is advanced after this call, so everything checked below must have happened
        // inside it.
        camera->ChangeBackground(EffectType::Whiteout, 1, time, -2, false, true);

        EXPECT_EQ(Shown(), school);
        EXPECT_FLOAT_EQ(camera->Background()->transform().LocalPosition().x, -2.0f);
        EXPECT_EQ(Record(), "1|0|-2|0|1");
        EXPECT_EQ(finishedCount, 1);
        EXPECT_FALSE(Panel(EffectType::Whiteout).activeSelf());
        EXPECT_FLOAT_EQ(Group().alpha(), 0.0f);
    }
}

TEST_F(CameraControllerTest, AChangeOverTwoSecondsCoversForOneChangesThenUncoversForOne) {
    // Two seconds split into one that covers and one that uncovers. The checks fall at 0.5, 0.95,
    // 1.05, 1.9 and 2.1 seconds, just before and after each turning point.
    camera->ChangeBackground(EffectType::Blackout, 1, 2.0f, 0, false, true);

    EXPECT_TRUE(Panel(EffectType::Blackout).activeSelf());
    EXPECT_FALSE(Panel(EffectType::Whiteout).activeSelf());
    bench.app.Advance(0.5);
    EXPECT_GT(Group().alpha(), 0.3f);
    EXPECT_LT(Group().alpha(), 1.0f);
    bench.app.Advance(0.45);
    EXPECT_EQ(Shown(), room) << "the change waits until the screen is covered";

    bench.app.Advance(0.1);
    EXPECT_EQ(Shown(), school);
    EXPECT_EQ(Record(), "1|0|0|0|1");
    // The picture and the record change at the halfway point, but the event waits until the screen
    // is uncovered again.
    EXPECT_EQ(finishedCount, 0);

    bench.app.Advance(0.85);
    EXPECT_EQ(finishedCount, 0);
    EXPECT_TRUE(Panel(EffectType::Blackout).activeSelf());
    bench.app.Advance(0.2);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(Panel(EffectType::Blackout).activeSelf());
    EXPECT_FLOAT_EQ(Group().alpha(), 0.0f);
}

TEST_F(CameraControllerTest, AFailedChangeStillUncoversAndReportsItselfDone) {
    // Compared with itself later, so the test holds whatever the fixture's own placement stored.
    const std::string before = Record();
    // Only backgrounds 0 and 1 exist, so the change in the middle fails while the fade around it
    // must go on.
    camera->ChangeBackground(EffectType::Blackout, 7, 2.0f, 0, false, true);

    bench.app.Advance(2.2);

    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(Panel(EffectType::Blackout).activeSelf());
    EXPECT_FLOAT_EQ(Group().alpha(), 0.0f);
    EXPECT_EQ(Record(), before);
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no chapter background 7"));
}

TEST_F(CameraControllerTest, AMiddleActionThatThrowsStillUncoversAndFailsTheWrapper) {
    auto wrapped = camera->ActionWithEffects(EffectType::Whiteout, 1.0f,
                                             [] { throw std::runtime_error("the change broke"); });

    bench.app.Advance(1.2);

    // A failed wrapper counts as completed too; the exception surfaces when its result is read.
    ASSERT_TRUE(wrapped.IsCompleted());
    EXPECT_THROW(wrapped.Result(), std::runtime_error);
    EXPECT_FALSE(Panel(EffectType::Whiteout).activeSelf());
    EXPECT_FLOAT_EQ(Group().alpha(), 0.0f);
}

TEST_F(CameraControllerTest, AFadeEffectGoesToItsColourAndBack) {
    // Without time the effect is over inside the call and its panel is left inactive, yet it still
    // reports itself done.
    camera->SetEffect(EffectType::Whiteout, 0.0f);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_FALSE(Panel(EffectType::Whiteout).activeSelf());

    camera->SetEffect(EffectType::Whiteout, 1.0f);
    EXPECT_TRUE(Panel(EffectType::Whiteout).activeSelf());
    // Half of the 1 second goes to full cover, so alpha peaks here; by 1.1 seconds it is back.
    bench.app.Advance(0.5);
    EXPECT_NEAR(Group().alpha(), 1.0f, 1e-4f);
    bench.app.Advance(0.6);
    // The count was not reset, so 2 means one report for each of the two effects.
    EXPECT_EQ(finishedCount, 2);
    EXPECT_FALSE(Panel(EffectType::Whiteout).activeSelf());
    EXPECT_EQ(Shown(), room);
}

TEST_F(CameraControllerTest, LoadingTheStoredBackgroundUnderABlackFade) {
    // Background 1 at x 3, unlike the fixture's background 0 at x 0, so a restore that does
    // nothing would show.
    bench.settings.SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(), "1|0|3|0|1");

    auto load = camera->LoadBackground(2.0f);
    EXPECT_TRUE(Panel(EffectType::Blackout).activeSelf());
    bench.app.Advance(2.2);

    EXPECT_TRUE(load.IsCompleted());
    EXPECT_EQ(Shown(), school);
    EXPECT_FLOAT_EQ(camera->Background()->transform().LocalPosition().x, 3.0f);
    EXPECT_EQ(finishedCount, 0) << "the opening restore is awaited, not reported";

    // Without time the restore completes before the call returns, with no frame advanced.
    auto immediate = camera->LoadBackground(0.0f);
    EXPECT_TRUE(immediate.IsCompleted());
}

} // namespace
} // namespace varmo
