/*
 * Checks how an analytics event type and its list of text values become the event that is sent.
 * GetParsedParams gives a wire name, named parameters and an attribution flag together, and a
 * table of cases pins all three. BuildEventParams is called directly for the two cases where the
 * number of values does not match the number of parameter names. Values are matched to names by
 * position, so the order in which a caller passes them is part of the contract.
 */
#include "game/backend/services/AnalyticsHandler.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace varmo {
namespace {

struct WireCase {
    AnalyticEventType type;
    std::vector<std::string> values;
    std::string wireName;
    // Holds no value for an event that carries no parameters, which is a different result from an
    // empty parameter list.
    std::optional<platform::AnalyticsParameters> parameters;
    bool attribution;
};

// Googletest finds this overload through the namespace of WireCase and uses it to print the case
// in a failure message.
void PrintTo(const WireCase& value, std::ostream* os) {
    *os << AnalyticsHandler::EventName(value.type);
}

class WireTable : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireTable, GivesTheWireNameTheParametersInCallerOrderAndTheAttributionFlag) {
    const AnalyticsHandler::ParsedEvent event =
        AnalyticsHandler::GetParsedParams(GetParam().type, GetParam().values);
    EXPECT_EQ(event.wireName, GetParam().wireName);
    EXPECT_EQ(event.parameters, GetParam().parameters);
    EXPECT_EQ(event.attribution, GetParam().attribution);
}

using P = platform::AnalyticsParameters;

// AdViewBook and AdViewCrystal share the wire name "ad_view" and differ in their parameters and
// flag, so the wire name alone does not identify the type. GameRate passes one value and still
// expects no parameters: an event without parameter names drops what it is given.
INSTANTIATE_TEST_SUITE_P(
    Events, WireTable,
    ::testing::Values(
        WireCase{AnalyticEventType::AchievementObtained,
                 {"SetupVarmo"},
                 "achievement_obtained",
                 P{{"description", "SetupVarmo"}},
                 false},
        WireCase{AnalyticEventType::AdViewBook,
                 {"interstitial", "Amber Gate", "2"},
                 "ad_view",
                 P{{"adrev_ad_type", "interstitial"}, {"book", "Amber Gate"}, {"chapter_id", "2"}},
                 false},
        WireCase{AnalyticEventType::AdViewCrystal,
                 {"rewarded"},
                 "ad_view",
                 P{{"adrev_ad_type", "rewarded"}},
                 true},
        WireCase{AnalyticEventType::CrystalChoice,
                 {"Amber Gate", "1", "7", "15"},
                 "crystal_choice",
                 P{{"book", "Amber Gate"}, {"chapter_id", "1"}, {"choice_id", "7"}, {"choice_price", "15"}},
                 false},
        WireCase{AnalyticEventType::CrystalItemBuy,
                 {"Dress", "4", "Grey Tide", "20"},
                 "crystal_buy",
                 P{{"item_type", "Dress"}, {"item", "4"}, {"book", "Grey Tide"}, {"price", "20"}},
                 true},
        WireCase{AnalyticEventType::LoadScene,
                 {"3.5", "Homescreen"},
                 "load_scene",
                 P{{"current_time", "3.5"}, {"scene_name", "Homescreen"}},
                 true},
        WireCase{AnalyticEventType::NodePath,
                 {"12", "Answers 1"},
                 "node_path",
                 P{{"node_id", "12"}, {"path_id", "Answers 1"}},
                 true},
        WireCase{AnalyticEventType::RegistrationComplete,
                 {"Google"},
                 "complete_registration",
                 P{{"registration_method", "Google"}},
                 true},
        WireCase{AnalyticEventType::Tutorial,
                 {"true", "2"},
                 "tutorial_completion",
                 P{{"success", "true"}, {"tutorial_id", "2"}},
                 false},
        WireCase{AnalyticEventType::Error, {"A | B"}, "error", P{{"errorString", "A | B"}}, false},
        WireCase{AnalyticEventType::Logout, {}, "logout", std::nullopt, true},
        WireCase{AnalyticEventType::GameRate, {"ignored"}, "game_rate", std::nullopt, false},
        WireCase{AnalyticEventType::WelcomeComplete, {}, "welcome_complete", std::nullopt, true}));

// BookView has one name, so of two values the first becomes "book" and "extra" is dropped.
// ChapterRate is given two values, which is too few, and throws instead of sending a partial
// event.
TEST(AnalyticsHandler, ExtraValuesAreIgnoredAndMissingOnesAreRefused) {
    EXPECT_EQ(AnalyticsHandler::BuildEventParams(AnalyticEventType::BookView, {"Amber Gate", "extra"}),
              (P{{"book", "Amber Gate"}}));
    EXPECT_THROW(AnalyticsHandler::BuildEventParams(AnalyticEventType::ChapterRate, {"Amber Gate", "1"}),
                 std::invalid_argument);
}

} // namespace
} // namespace varmo
