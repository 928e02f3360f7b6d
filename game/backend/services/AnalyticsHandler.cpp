/*
 * Turns an event type and a bare list of strings into what the analytics services receive. The
 * facts come from one static table: the public functions look a type's row up through Meta, and
 * the row gives the wire name, the parameter names and the attribution flag. The table does not
 * change once built, so no state passes between calls and they can come in any order. A new event
 * type needs a row here before it can be sent, since a lookup without one throws.
 */
#include "game/backend/services/AnalyticsHandler.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>

namespace varmo {

namespace {

// The views point at string literals, which live as long as the program; a row built from
// temporary strings would leave them dangling.
struct EventMeta {
    // Goes into error messages and EventName; the services get wireName instead.
    std::string_view name;
    // Need not be unique: AdViewBook and AdViewCrystal both go out as "ad_view", so a wire name
    // does not lead back to one type.
    std::string_view wireName;
    // Belongs to the type, not to the wire name: for "ad_view" it is false in AdViewBook and true
    // in AdViewCrystal.
    bool attribution;
    // The order is a contract with the callers, because values are matched by position alone and
    // are all strings. Swapping "book" and "node_id" in ChapterReading would send each value under
    // the other's name without an error.
    std::vector<std::string_view> parameterNames;
};

// Built once, on first use; every enumerator has a row.
const std::map<AnalyticEventType, EventMeta>& EventTable() {
    using enum AnalyticEventType;
    // Rows are found by key, so their order has no effect, but a repeated key would keep just one
    // of the two rows without an error. An empty last list marks a type without parameters.
    static const std::map<AnalyticEventType, EventMeta> table{
        {AchievementObtained, {"AchievementObtained", "achievement_obtained", false, {"description"}}},
        {AchievementUnlocked, {"AchievementUnlocked", "achievement_unlocked", false, {"description"}}},
        {AdClickBook, {"AdClickBook", "ad_click", false, {"adrev_ad_type", "book", "chapter_id"}}},
        {AdViewBook, {"AdViewBook", "ad_view", false, {"adrev_ad_type", "book", "chapter_id"}}},
        {AdViewCrystal, {"AdViewCrystal", "ad_view", true, {"adrev_ad_type"}}},
        {AnalyticsStart, {"AnalyticsStart", "analytics_start", true, {"loading_time"}}},
        {BookView, {"BookView", "book_view", true, {"book"}}},
        {ChapterEnd, {"ChapterEnd", "chapter_end", false, {"book", "chapter_id"}}},
        {ChapterRate, {"ChapterRate", "chapter_rate", true, {"book", "chapter_id", "chapter_rate"}}},
        {ChapterReading, {"ChapterReading", "chapter_reading", true, {"book", "node_id", "time"}}},
        {ChapterStart, {"ChapterStart", "chapter_start", true, {"book", "chapter_id"}}},
        {CharacterCompleted, {"CharacterCompleted", "character_complete", true, {"book"}}},
        {NameChosen, {"NameChosen", "name_chosen", true, {"mc_name"}}},
        {CrystalChoice,
         {"CrystalChoice", "crystal_choice", false, {"book", "chapter_id", "choice_id", "choice_price"}}},
        {CrystalItemBuy, {"CrystalItemBuy", "crystal_buy", true, {"item_type", "item", "book", "price"}}},
        {CustomCategoryOpen, {"CustomCategoryOpen", "customization_category_open", true, {"category_type"}}},
        {CustomItemSelected, {"CustomItemSelected", "customization_item_selected", true, {"item_id"}}},
        {DailyReward, {"DailyReward", "daily_reward", false, {"reward"}}},
        {DebugLoadTime, {"DebugLoadTime", "debug_load_time", false, {"log"}}},
        {Error, {"Error", "error", false, {"errorString"}}},
        {GameRate, {"GameRate", "game_rate", false, {}}},
        {HomescreenOpen, {"HomescreenOpen", "homescreen_open", false, {"current_time"}}},
        {InviteCopied, {"InviteCopied", "invite_copy", false, {}}},
        {InviteOpen, {"InviteOpen", "invite_open", false, {}}},
        {LoadingTime, {"LoadingTime", "loading_time", false, {"loading_time"}}},
        {LoadingGameTime, {"LoadingGameTime", "loading_game_time", false, {"loading_time"}}},
        {LoadScene, {"LoadScene", "load_scene", true, {"current_time", "scene_name"}}},
        {Login, {"Login", "login", true, {"login_method"}}},
        {Logout, {"Logout", "logout", true, {}}},
        {NodePath, {"NodePath", "node_path", true, {"node_id", "path_id"}}},
        {OnboardFavoriteChoose,
         {"OnboardFavoriteChoose", "onboard_favorite_choose", true, {"index", "favorite"}}},
        {OnboardFinish, {"OnboardFinish", "onboard_finish", true, {}}},
        {OnboardFinishReadingStart,
         {"OnboardFinishReadingStart", "onboard_finish_reading_start", true, {"book"}}},
        {OnboardScreenView, {"OnboardScreenView", "onboard_screen_view", true, {"index"}}},
        {OnboardStart, {"OnboardStart", "onboard_start", true, {}}},
        {Open, {"Open", "open", true, {}}},
        {OpenRegistration, {"OpenRegistration", "open_registration", false, {}}},
        {RegistrationComplete,
         {"RegistrationComplete", "complete_registration", true, {"registration_method"}}},
        {Sponsor, {"Sponsor", "sponsor", false, {"email", "message", "subject", "user_id"}}},
        {StoreRate, {"StoreRate", "store_rate", false, {}}},
        {StoreRateAction, {"StoreRateAction", "store_rate_action", false, {}}},
        {StoreRateView, {"StoreRateView", "store_rate_view", false, {}}},
        {StoriesView, {"StoriesView", "stories_view", false, {"stories_id"}}},
        {Support, {"Support", "support", false, {"email", "message", "subject", "user_id"}}},
        {Tutorial, {"Tutorial", "tutorial_completion", false, {"success", "tutorial_id"}}},
        {WelcomeComplete, {"WelcomeComplete", "welcome_complete", true, {}}},
    };
    return table;
}

// The reference points into the static table and stays valid after the call. A missing row is a
// mistake in the table, hence logic_error; the invalid_argument thrown for too few values derives
// from it, so a handler for logic_error catches both.
const EventMeta& Meta(AnalyticEventType type) {
    const auto& table = EventTable();
    auto found = table.find(type);
    if (found == table.end()) {
        // The type is printed as a number because its name would have come from the missing row.
        throw std::logic_error(fmt::format("analytics event type {0} has no row", static_cast<int>(type)));
    }
    return found->second;
}

} // namespace

AnalyticsHandler::ParsedEvent AnalyticsHandler::GetParsedParams(AnalyticEventType type,
                                                                const std::vector<std::string>& values) {
    // The wire name is copied into a string of its own, so the event depends on neither the table
    // nor the caller's values and can wait in a queue. Too few values throw here, before an event
    // exists.
    const EventMeta& meta = Meta(type);
    return {std::string(meta.wireName), BuildEventParams(type, values), meta.attribution};
}

std::optional<platform::AnalyticsParameters>
AnalyticsHandler::BuildEventParams(AnalyticEventType type, const std::vector<std::string>& values) {
    const EventMeta& meta = Meta(type);
    // Comes before the count check, so values passed for a type such as Logout are ignored rather
    // than refused.
    if (meta.parameterNames.empty()) {
        return std::nullopt;
    }
    // Keeps values[index] below in range. AdClickBook with two values stops here with "takes 3
    // values, got 2".
    if (values.size() < meta.parameterNames.size()) {
        throw std::invalid_argument(fmt::format("analytics event {0} takes {1} values, got {2}", meta.name,
                                                meta.parameterNames.size(), values.size()));
    }
    platform::AnalyticsParameters parameters;
    parameters.reserve(meta.parameterNames.size());
    // Runs over the names, not the values: ChapterEnd with "b1", "3" and "x" gives book=b1 and
    // chapter_id=3, and "x" is dropped.
    for (std::size_t index = 0; index < meta.parameterNames.size(); ++index) {
        parameters.emplace_back(std::string(meta.parameterNames[index]), values[index]);
    }
    return parameters;
}

std::string_view AnalyticsHandler::EventName(AnalyticEventType type) {
    return Meta(type).name;
}

} // namespace varmo
