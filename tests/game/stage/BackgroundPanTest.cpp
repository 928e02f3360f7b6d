/*
 * Checks how the stage background slides sideways: how fast it moves, when its target is stored,
 * and how a show runs in two legs. The fixture fills the static chapter content with one
 * background per shape, builds a stage on a bench and counts NodeFinished events. The tests place
 * a background, start a pan through the camera, and where it takes time they advance the game
 * clock themselves before comparing position, record and count.
 */
#include "engine/core/GameObject.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace varmo {
namespace {

constexpr double frame = 1.0 / 60.0;

class BackgroundPanTest : public ::testing::Test {
protected:
    BackgroundPanTest() {
        NodeParser::content.backgroundData = {
            test::Background(0, "BgWide", BackgroundType::Wide),
            test::Background(1, "BgQuadro", BackgroundType::Quadro),
            test::Background(2, "BgShort", BackgroundType::Short),
            test::Background(3, "BgOdd", BackgroundType::Unknown),
        };
        for (const auto& entry : NodeParser::content.backgroundData) {
            test::AddPicture(entry.sprite);
        }
        camera = &bench.BuildStage();
        background = camera->Background();
        finished = CameraController::NodeFinished.SubscribeScoped([this] { ++finishedCount; });
    }

    float X() const { return background->transform().LocalPosition().x; }
    // Fields are split by bars: the first follows the background index, the third the x position.
    std::string Record() const {
        return bench.settings.GetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR());
    }

    test::StageBench bench;
    CameraController* camera = nullptr;
    BackgroundHandler* background = nullptr;
    int finishedCount = 0;
    // Declared last and so destroyed first, before the counter its callback raises.
    engine::Event<>::ScopedSubscription finished;
};

TEST_F(BackgroundPanTest, APanRunsAtSixUnitsPerSecondOverTheRatioAndStoresItsTargetAtOnce) {
    background->SetBackground(0, 0, false, true);
    // Six units per second over a ratio of 2 make 3 units per second, so 3 units take 1 second.
    auto pan = camera->MoveBackground(3, 2.0f);

    EXPECT_EQ(Record(), "0|0|3|0|1");
    bench.app.Advance(1.0 - frame);
    EXPECT_FALSE(pan.IsCompleted());
    EXPECT_LT(X(), 3.0f);
    bench.app.Advance(2 * frame);
    EXPECT_TRUE(pan.IsCompleted());
    EXPECT_FLOAT_EQ(X(), 3.0f);
    // A plain move ends its own task without raising NodeFinished; a show does raise it.
    EXPECT_EQ(finishedCount, 0);
}

TEST_F(BackgroundPanTest, AMoveToThePresentPositionEndsAtOnceAndStillStores) {
    background->SetBackground(0, 2, false, false);
    // Drops anything stored so far, so the record below can only come from the move.
    bench.settings.DeleteKey(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR());

    auto pan = camera->MoveBackground(2, 1.0f);

    EXPECT_TRUE(pan.IsCompleted());
    EXPECT_EQ(Record(), "0|0|2|0|1");
}

TEST_F(BackgroundPanTest, AShowPansToTheEdgeItsDirectionStartsFromThenToTheEndPoint) {
    struct Case {
        const char* name;
        int background;
        BackgroundShowingDirection direction;
        int endPoint;
        int edge;
    };
    const Case cases[] = {
        {"wide from the left", 0, BackgroundShowingDirection::LeftToRight, 8, -8},
        {"wide from the right", 0, BackgroundShowingDirection::RightToLeft, -8, 8},
        {"quadro from the right", 1, BackgroundShowingDirection::RightToLeft, -3, 3},
        {"short from the left", 2, BackgroundShowingDirection::LeftToRight, 1, -1},
        {"a shape without panorama edges pans to 0 first", 3, BackgroundShowingDirection::LeftToRight, 4, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Position 2 is none of the edges in the table, so the first leg has a distance to cover
        // in each case.
        background->SetBackground(test.background, 2, false, true);
        finishedCount = 0;

        camera->ShowBackground(test.endPoint, 1.0f, test.direction);
        // The first leg's target is current as soon as the call returns, before the picture gets
        // there.
        EXPECT_EQ(background->currentBg().xPos, test.edge);
        float extreme = X();
        const bool fromLeft = test.direction == BackgroundShowingDirection::LeftToRight;
        // Keeps the furthest x on the starting side: from 2 over -8 to 8, the minimum is -8.
        ASSERT_TRUE(bench.app.RunUntil([&] {
            extreme = fromLeft ? std::min(extreme, X()) : std::max(extreme, X());
            return finishedCount > 0;
        }));

        // The first leg pans to the edge (it does not jump there), the second ends on the end point.
        EXPECT_NEAR(extreme, static_cast<float>(test.edge), 1e-4f);
        EXPECT_FLOAT_EQ(X(), static_cast<float>(test.endPoint));
        EXPECT_EQ(Record(), std::to_string(test.background) + "|0|" + std::to_string(test.endPoint) + "|0|1");
        EXPECT_EQ(finishedCount, 1);
    }
}

TEST_F(BackgroundPanTest, TheSecondLegOfAWideShowLastsSixteenSixthsOfASecond) {
    background->SetBackground(0, 0, false, true);
    camera->ShowBackground(8, 1.0f, BackgroundShowingDirection::LeftToRight);

    // The target turns to 8 when the second leg starts, which marks the moment to time from.
    ASSERT_TRUE(bench.app.RunUntil([&] { return background->currentBg().xPos == 8; }));
    const double secondLegStart = bench.app.GameTime() - frame;
    ASSERT_TRUE(bench.app.RunUntil([&] { return finishedCount > 0; }));
    const double secondLeg = bench.app.GameTime() - secondLegStart;

    // From -8 to 8 is 16 units at 6 per second, about 2.67 seconds; three frames of slack cover
    // the frame steps.
    EXPECT_NEAR(secondLeg, 16.0 / 6.0, 3 * frame);
}

} // namespace
} // namespace varmo
