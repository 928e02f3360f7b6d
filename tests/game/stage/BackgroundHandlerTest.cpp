/*
 * Checks which picture the stage background shows, where it stands and how it is remembered
 * between readings. SetBackground takes a number, an x position, whether the number means an
 * effect fill, and whether to store the change. The stored record is a text such as "1|1|3|0|1":
 * number, effect flag, x, y and scale. LoadCurrentBackground turns that record back into a shown
 * picture. The fixture supplies four chapter backgrounds and two fills.
 */
#include "game/stage/BackgroundHandler.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/StageBench.h"
#include "game/story/NodeParser.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace varmo {
namespace {

class BackgroundHandlerTest : public ::testing::Test {
protected:
    BackgroundHandlerTest() {
        NodeParser::content.backgroundData = {
            test::Background(0, "BgRoom", BackgroundType::Quadro),
            test::Background(1, "BgSchool", BackgroundType::Wide),
            test::Background(2, "BgShore", BackgroundType::Short),
            test::Background(3, "BgOdd", BackgroundType::Unknown),
        };
        // The pictures are kept in list order, so tests can compare the shown sprite with the very
        // object registered for a number.
        for (const auto& entry : NodeParser::content.backgroundData) {
            chapterPictures.push_back(test::AddPicture(entry.sprite));
        }
        // The order gives the fills their numbers: 0 is black and 1 is white.
        camera = &bench.BuildStage({black, white});
        background = camera->Background();
    }

    const engine::SpriteRenderer& Renderer() const {
        return *background->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    float X() const { return background->transform().LocalPosition().x; }
    // Reads the setting directly, with a marker text for a missing key, so that "no record" can be
    // compared like any other value.
    std::string Record() const {
        return bench.settings.GetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(), "(absent)");
    }
    void StoreRecord(const std::string& text) {
        bench.settings.SetString(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR(), text);
    }

    test::StageBench bench;
    std::shared_ptr<engine::Sprite> black = test::SolidPicture(engine::Color::Black(), "EffectBlack");
    std::shared_ptr<engine::Sprite> white = test::SolidPicture(engine::Color::White(), "EffectWhite");
    std::vector<std::shared_ptr<engine::Sprite>> chapterPictures;
    CameraController* camera = nullptr;
    BackgroundHandler* background = nullptr;
};

TEST_F(BackgroundHandlerTest, TheStoredRecordReopensTheBackgroundLastShown) {
    enum class Shown { Chapter, Effect, Nothing };
    struct Case {
        const char* name;
        std::optional<std::string> record;
        Shown shown;
        int picture;
        float x;
        bool logged;
    };
    // Two kinds of bad record end differently. Text that can't be read as a full list, such as
    // "abc" or "2|0", falls back to effect 0, while a complete record with an unknown number, such
    // as "9|0|2|0|1" with four backgrounds, shows nothing and makes the load return false.
    const Case cases[] = {
        {"a first reading opens on effect background 0", std::nullopt, Shown::Effect, 0, 0.0f, false},
        {"a restarted book opens on chapter background 0", "0|0|0|0|1", Shown::Chapter, 0, 0.0f, false},
        {"a chapter background at its position", "2|0|-1|0|1", Shown::Chapter, 2, -1.0f, false},
        {"an effect background at its position", "1|1|3|0|1", Shown::Effect, 1, 3.0f, false},
        {"y and scale are not applied", "1|0|4|9|7", Shown::Chapter, 1, 4.0f, false},
        {"a record that is not a list falls back to the default", "abc", Shown::Effect, 0, 0.0f, true},
        {"a record too short falls back to the default", "2|0", Shown::Effect, 0, 0.0f, true},
        {"a chapter id beyond the list shows nothing", "9|0|2|0|1", Shown::Nothing, 0, 0.0f, true},
        {"an effect id beyond the fills shows nothing", "5|1|2|0|1", Shown::Nothing, 0, 0.0f, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bench.settings.DeleteKey(PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR());
        if (test.record) {
            StoreRecord(*test.record);
        }
        // Starts each row from a picture and position that no row expects, so a load that changed
        // nothing would be noticed. The last argument is false to keep the row's record as it is.
        background->SetBackground(3, 7, false, false);
        bench.log.Clear();

        const bool shown = background->LoadCurrentBackground();

        EXPECT_EQ(shown, test.shown != Shown::Nothing);
        switch (test.shown) {
        case Shown::Chapter:
            EXPECT_EQ(Renderer().sprite(), chapterPictures[static_cast<std::size_t>(test.picture)]);
            break;
        case Shown::Effect:
            EXPECT_EQ(Renderer().sprite(), test.picture == 0 ? black : white);
            break;
        case Shown::Nothing:
            EXPECT_EQ(Renderer().sprite(), nullptr);
            break;
        }
        if (test.shown != Shown::Nothing) {
            EXPECT_FLOAT_EQ(X(), test.x);
            // The positions in the table are whole numbers, so the cast loses nothing.
            EXPECT_EQ(background->currentBg().xPos, static_cast<int>(test.x));
        }
        EXPECT_EQ(bench.log.Contains(engine::LogLevel::Error, "varmo - "), test.logged);
        // Loading never writes: a record the chapter could not show is still there for a later fix.
        EXPECT_EQ(Record(), test.record.value_or("(absent)"));
    }
}

TEST_F(BackgroundHandlerTest, AStoredChangeWritesTheRecordAndAnEffectReopensAsTheSameFill) {
    background->SetBackground(1, 3, true, true);
    EXPECT_EQ(Record(), "1|1|3|0|1");
    // The pan table follows the chapter entry of the same number, also for a fill.
    EXPECT_EQ(background->currentBg().bgType, BackgroundType::Wide);

    // Puts another background on screen without storing it, so the white fill at x 3 can only come
    // back from the record.
    background->SetBackground(2, 0, false, false);
    ASSERT_TRUE(background->LoadCurrentBackground());
    EXPECT_EQ(Renderer().sprite(), white);
    EXPECT_TRUE(background->currentBg().isEffect);
    EXPECT_FLOAT_EQ(X(), 3.0f);
}

TEST_F(BackgroundHandlerTest, ABackgroundThatCannotBeShownKeepsTheRecord) {
    // Leaves a valid record, "2|0|-1|0|1", for the refused call to be measured against.
    background->SetBackground(2, -1, false, true);
    const std::string before = Record();

    // The numbers end at 3. Although storing is requested, the record must stay; the picture,
    // however, is taken off the screen.
    EXPECT_FALSE(background->SetBackground(4, 5, false, true));

    EXPECT_EQ(Renderer().sprite(), nullptr);
    EXPECT_EQ(Record(), before);
    EXPECT_TRUE(bench.log.Contains(engine::LogLevel::Error, "no chapter background 4"));
}

TEST_F(BackgroundHandlerTest, AFillBeyondTheChapterListPansAsAnUnknownShape) {
    // Cuts the chapter list to number 0 while both fills remain, so fill 1 has no chapter entry to
    // take its shape from.
    NodeParser::content.backgroundData.resize(1);
    ASSERT_TRUE(background->SetBackground(1, 0, true, false));
    EXPECT_EQ(Renderer().sprite(), white);
    EXPECT_EQ(background->currentBg().bgType, BackgroundType::Unknown);
}

} // namespace
} // namespace varmo
