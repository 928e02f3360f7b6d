/*
 * Pins the exact strings under which player settings are stored, since a changed key would leave
 * values already saved out of reach. The handler keeps its store and its source of the current
 * book in static state, so the fixture binds both before a test and resets them after it.
 * Parameterised cases cover the key builders and the setting toggles; single tests cover explicit
 * book ids, adding to a stored number and use without a binding.
 */
#include "game/datasets/PlayerPrefsHandler.h"

#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace varmo {
namespace {

// Binds an in-memory store and a current book that a test can switch.
class PlayerPrefsHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        PlayerPrefsHandler::Bind(_store);
        // The callback reads the member at each call, so a test switches books by assigning
        // _currentBook. It captures this, so it must not outlive the fixture.
        PlayerPrefsHandler::BindCurrentBookName([this] { return _currentBook; });
    }

    // The binding is static and would otherwise still point at this fixture's store in the next
    // test.
    void TearDown() override { PlayerPrefsHandler::Reset(); }

    platform::MemorySettingsStore _store;
    std::string _currentBook = "Amber Gate";
};

struct BuilderCase {
    // A pointer to a builder without arguments; its type selects that overload where another takes
    // a book id.
    std::string (*build)();
    std::string baseKey;
};

// GoogleTest finds this by argument-dependent lookup and prints the base key for a case instead of
// its raw bytes.
void PrintTo(const BuilderCase& value, std::ostream* os) {
    *os << value.baseKey;
}

// Joins the bound fixture with the case parameter, so each builder starts with a fresh store and
// with Amber Gate as the book.
class PerBookBuilder : public PlayerPrefsHandlerTest, public testing::WithParamInterface<BuilderCase> {};

TEST_P(PerBookBuilder, AppendsTheCurrentBookIdAtEveryCall) {
    EXPECT_EQ(GetParam().build(), GetParam().baseKey + "Amber Gate");
    // Switching books between two calls shows that the id is not cached: "node" gives "nodeAmber
    // Gate" and then "nodeGrey Tide".
    _currentBook = "Grey Tide";
    EXPECT_EQ(GetParam().build(), GetParam().baseKey + "Grey Tide");
}

// The strings are written out rather than taken from the handler, so that a changed key is noticed
// here.
INSTANTIATE_TEST_SUITE_P(
    Builders, PerBookBuilder,
    testing::Values(
        BuilderCase{&PlayerPrefsHandler::SECONDS_IN_GAME_INT, "seconds"},
        BuilderCase{&PlayerPrefsHandler::MC_STATS_IN_GAME_STR, "mc_stat"},
        BuilderCase{&PlayerPrefsHandler::NPC_STATS_IN_GAME_STR, "npc_stat"},
        BuilderCase{&PlayerPrefsHandler::CNPC_STATS_IN_GAME_STR, "cnpc_stat"},
        BuilderCase{&PlayerPrefsHandler::CASHBACK_IN_GAME_INT, "cashback"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_NODE_INT, "node"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_BACKGROUND_INT, "background"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_BACKGROUND_X_POSITION_INT, "background_position"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_BACKGROUND_Y_POSITION_INT, "background_y_position"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_BACKGROUND_SCALE_INT, "background_scale"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR, "background_serialized"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT, "background_sound"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT, "melody_sound"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT, "event_dress_id"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT, "event_hair_id"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_EVENT_ACCESSORY_ID_INT, "event_accessory_id"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_COSTUMIZATION_ID_INT, "costumization_id"},
        BuilderCase{&PlayerPrefsHandler::CURRENT_STATISTICS_LAST_CHAPTER_INT, "statistics_last_chapter"}));

TEST_F(PlayerPrefsHandlerTest, ExplicitBookFormsIgnoreTheCurrentBook) {
    EXPECT_EQ(PlayerPrefsHandler::SECONDS_IN_GAME_INT("Silver Owl"), "secondsSilver Owl");
    EXPECT_EQ(PlayerPrefsHandler::CURRENT_STATISTICS_LAST_CHAPTER_INT("Almanac"),
              "statistics_last_chapterAlmanac");
}

TEST_F(PlayerPrefsHandlerTest, AddToPrefsCountsAMissingKeyAsZero) {
    PlayerPrefsHandler::AddToPrefs("statistics_earned", 5);
    // The fallback of -100 tells a value that was really written from a key that is still missing.
    EXPECT_EQ(_store.GetInt("statistics_earned", -100), 5);

    _store.SetInt("statistics_spent", 1);
    // A negative amount subtracts, and the result is not held at zero: 1 - 2 gives -1.
    PlayerPrefsHandler::AddToPrefs("statistics_spent", -2);
    EXPECT_EQ(_store.GetInt("statistics_spent"), -1);
}

TEST_F(PlayerPrefsHandlerTest, BuildersNeedABookSource) {
    // Without a source the short form has no id to append and throws, while the form with an
    // explicit id still works.
    PlayerPrefsHandler::BindCurrentBookName(nullptr);
    EXPECT_THROW(PlayerPrefsHandler::CURRENT_NODE_INT(), std::logic_error);
    EXPECT_EQ(PlayerPrefsHandler::SECONDS_IN_GAME_INT("Quiet Heir"), "secondsQuiet Heir");
}

// A plain test without the fixture, so nothing binds a store for it. The Reset makes it
// independent of what ran before.
TEST(PlayerPrefsHandlerUnbound, RefusesToReachAStore) {
    PlayerPrefsHandler::Reset();
    EXPECT_THROW(PlayerPrefsHandler::Store(), std::logic_error);
    EXPECT_THROW(PlayerPrefsHandler::AddToPrefs("rate_game", 1), std::logic_error);
}

struct SettingCase {
    SettingName setting;
    std::string key;
};

void PrintTo(const SettingCase& value, std::ostream* os) {
    *os << value.key;
}

class SettingKeys : public testing::TestWithParam<SettingCase> {};

TEST_P(SettingKeys, NameTheTogglesStoredKey) {
    EXPECT_EQ(PlayerPrefsHandler::SettingKey(GetParam().setting), GetParam().key);
}

// Keys cannot be derived from the enumerator names: Vibrations is stored under the singular
// "vibration".
INSTANTIATE_TEST_SUITE_P(
    Toggles, SettingKeys,
    testing::Values(SettingCase{SettingName::AnimationText, "animation_text"},
                    SettingCase{SettingName::AnimationUI, "animation_ui"},
                    SettingCase{SettingName::AnimationCharacters, "animation_characters"},
                    SettingCase{SettingName::AnimationBackground, "animation_background"},
                    SettingCase{SettingName::Notifications, "notifications"},
                    SettingCase{SettingName::Vibrations, "vibration"},
                    SettingCase{SettingName::Confidentiality, "confidentiality"}));

} // namespace
} // namespace varmo
