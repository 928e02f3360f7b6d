/*
 * Covers achievements from the single condition up to the stored state and the paid reward. The
 * first tests run conditions against a facade with fixed answers. The service tests use an
 * in-memory database: the set-up loads the catalogue, takes over the stored states and checks the
 * conditions, and unlocks come back through the facade to the service. A state moves from Locked
 * to Unlocked to Received, stored as 1 and then 2, with rewards taken from the price table. Seeds
 * and catalogues have to be in place before the service is set up.
 */
#include "game/backend/services/AchievementService.h"

#include "game/backend/services/DbService.h"
#include "game/datasets/AchievementData.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "game/support/BackendHarness.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"
#include "game/support/UserDataHarness.h"
#include "platform/database/DatabaseException.h"
#include "platform/database/DatabasePath.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using platform::DatabaseCall;
using platform::DatabasePath;

json Statement(const char* type, const char* progress = "", const char* info = "") {
    return {{"type", type}, {"progress", progress}, {"info", info}};
}

// The rewards written here (1 crystal, no lamp) differ from those in the fixture's price table, so
// a wrong source shows in the balance: a claim of SetupVarmo has to bring 10 crystals, not 1.
json Entry(const std::string& id, json statements) {
    return {{"name", id},
            {"id", id},
            {"description", id + " text"},
            {"sprite", "IconStar"},
            {"statements", std::move(statements)},
            {"crystalReward", 1},
            {"lampReward", 0}};
}

Achievement WithState(const std::string& id, AchievementState state) {
    Achievement achievement;
    achievement.id = id;
    achievement.state = state;
    return achievement;
}

// The facade as a test sets it: the sign-in kind, the invitees, the lists and the table it answers with.
class FixedFacade : public IAchievementFacade {
public:
    bool IsAuthorized() const override { return authorized; }
    std::optional<int> GetRefferals() const override { return refferals; }
    // A missing key gives an empty list and overwrites what value held.
    void GetDatabaseEntry(const std::string& key, std::vector<int>& value) const override {
        const auto list = lists.find(key);
        value = list == lists.end() ? std::vector<int>() : list->second;
    }
    const std::vector<Achievement>& GetAchievements() const override { return achievements; }
    // Notes the id and leaves the achievement's state as it is; the task is finished at once, so
    // nothing has to be awaited.
    engine::Task<> UnlockAchievementState(std::string id) override {
        unlocked.push_back(std::move(id));
        return engine::Task<>::Completed();
    }

    bool authorized = false;
    std::optional<int> refferals;
    std::map<std::string, std::vector<int>> lists;
    std::vector<Achievement> achievements;
    std::vector<std::string> unlocked;
};

TEST(AchievementStatementTest, EachKindHoldsOnlyWhenItsConditionIsMet) {
    struct Case {
        const char* name;
        AchievementStatement statement;
        bool authorized;
        std::optional<int> refferals;
        bool holds;
    };
    using Type = AchievementStatementType;
    // Invitees need at least the threshold (3 of 3 holds), items need more than it. Amber
    // Gateinventory 0, 3, 0, 1, 5 has three non-zero entries and 3 > 2 holds; Grey Tideinventory
    // 1, 1, 0 has two and 2 > 2 does not. The threshold 0 with no invitees loaded shows that a
    // missing number is not read as 0, since 0 of 0 would hold.
    const Case cases[] = {
        {"setup", {Type::setup, "", ""}, false, std::nullopt, true},
        {"registrate with the device account", {Type::registrate, "", ""}, false, std::nullopt, false},
        {"registrate with a provider account", {Type::registrate, "", ""}, true, std::nullopt, true},
        {"nodePlayed", {Type::nodePlayed, "", ""}, true, 10, false},
        {"three invitees of three", {Type::inviteFriends, "3", ""}, false, 3, true},
        {"two invitees of three", {Type::inviteFriends, "3", ""}, false, 2, false},
        {"invitees not loaded", {Type::inviteFriends, "0", ""}, false, std::nullopt, false},
        {"completion of a Received achievement", {Type::completion, "Done", ""}, false, std::nullopt, true},
        {"completion of an Unlocked achievement",
         {Type::completion, "Reached", ""},
         false,
         std::nullopt,
         true},
        {"completion of a Locked achievement", {Type::completion, "Closed", ""}, false, std::nullopt, false},
        {"completion of an unknown achievement",
         {Type::completion, "Nowhere", ""},
         false,
         std::nullopt,
         false},
        {"three items obtained, more than two",
         {Type::itemObtained, "2", "Amber Gateinventory"},
         false,
         0,
         true},
        {"two items obtained, not more than two",
         {Type::itemObtained, "2", "Grey Tideinventory"},
         false,
         0,
         false},
        {"items of a missing entry", {Type::itemObtained, "0", "Silver Owlinventory"}, false, 0, false},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        FixedFacade facade;
        facade.authorized = check.authorized;
        facade.refferals = check.refferals;
        facade.lists = {{"Amber Gateinventory", {0, 3, 0, 1, 5}}, {"Grey Tideinventory", {1, 1, 0}}};
        facade.achievements = {WithState("Done", AchievementState::Received),
                               WithState("Reached", AchievementState::Unlocked),
                               WithState("Closed", AchievementState::Locked)};
        EXPECT_EQ(check.statement.CheckStatement(facade), check.holds);
    }
}

TEST(AchievementStatementTest, AThresholdThatIsNotANumberFailsTheCheck) {
    FixedFacade facade;
    // Gives the invite check a number to compare. For the items no list is set, so the threshold
    // is read even when nothing was obtained.
    facade.refferals = 5;
    for (AchievementStatementType type :
         {AchievementStatementType::inviteFriends, AchievementStatementType::itemObtained}) {
        EXPECT_THROW(AchievementStatement({type, "three", "Amber Gateinventory"}).CheckStatement(facade),
                     FormatError);
    }
}

TEST(AchievementStatementTest, AnAchievementUnlocksOnlyWhenLockedAndEveryStatementHolds) {
    struct Case {
        const char* name;
        AchievementState state;
        std::vector<AchievementStatement> statements;
        bool unlocks;
    };
    const AchievementStatement holds{AchievementStatementType::setup, "", ""};
    // nodePlayed did not hold above even with an account and 10 invitees, so it serves as the
    // statement that fails.
    const AchievementStatement fails{AchievementStatementType::nodePlayed, "", ""};
    // An empty list does not count as fulfilled: such an achievement waits for a direct
    // UnlockAchievementState call. The last two cases keep a state from being unlocked again or
    // set back from Received.
    const Case cases[] = {
        {"all hold", AchievementState::Locked, {holds, holds}, true},
        {"one fails", AchievementState::Locked, {holds, fails}, false},
        {"no statements", AchievementState::Locked, {}, false},
        {"already Unlocked", AchievementState::Unlocked, {holds}, false},
        {"already Received", AchievementState::Received, {holds}, false},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        FixedFacade facade;
        Achievement achievement = WithState("Goal", check.state);
        achievement.statements = check.statements;
        EXPECT_TRUE(achievement.CheckStatements(facade).IsCompleted());
        EXPECT_EQ(facade.unlocked,
                  check.unlocks ? std::vector<std::string>{"Goal"} : std::vector<std::string>{});
    }
}

TEST(AchievementStatementTest, StopsAtTheFirstStatementThatDoesNotHold) {
    FixedFacade facade;
    Achievement achievement = WithState("Goal", AchievementState::Locked);
    achievement.statements = {{AchievementStatementType::nodePlayed, "", ""},
                              {AchievementStatementType::inviteFriends, "not a number", ""}};
    EXPECT_NO_THROW(achievement.CheckStatements(facade));
}

// The facade of the running game for the service under test: the conditions read the real user record and
// the service's own table, and unlocks go back to the service.
class ServiceFacade : public FixedFacade {
public:
    explicit ServiceFacade(const DbService& dbService) : _dbService(dbService) {}

    // The record keeps a list as text, such as 0|4|1|0|0. A missing or empty text becomes an empty
    // list here and does not reach the converter.
    void GetDatabaseEntry(const std::string& key, std::vector<int>& value) const override {
        const std::optional<std::string> text = _dbService.GetDbEntry(key);
        value = text && !text->empty() ? DataConvertExtentions::BarredStringToIntArray(*text)
                                       : std::vector<int>();
    }
    const std::vector<Achievement>& GetAchievements() const override { return service->GetAchievementData(); }
    engine::Task<> UnlockAchievementState(std::string id) override {
        return service->UnlockAchievementState(std::move(id));
    }

    // Set after construction, because the service takes the facade in its constructor and the
    // facade needs the service in turn. It is null until SetUp fills it, which has to happen
    // before conditions are checked.
    AchievementService* service = nullptr;

private:
    const DbService& _dbService;
};

class AchievementServiceTest : public ::testing::Test, protected test::UserDataHarness {
protected:
    void SetUp() override {
        facade.service = &service;
        bench.Await(dbService.SetupDatabaseForAuthorizedUser(LoginTypeEnum::Register, "u1"));
        bench.memory->Seed(
            "priceTable/US/achievements",
            {{"SetupVarmo", {{"crystalReward", 10}, {"lampReward", 1}}}, {"LampsOnly", {{"lampReward", 2}}}});
        // SetupVarmo holds at once, StartFirstBook and LampsOnly have no statements and need a
        // direct unlock, and Collector needs more than one item. StartFirstBook and Collector have
        // no price entry, and LampsOnly has one for lamps alone.
        UseCatalogue({Entry("SetupVarmo", {Statement("setup")}), Entry("StartFirstBook", json::array()),
                      Entry("LampsOnly", json::array()),
                      Entry("Collector", {Statement("itemObtained", "1", "Amber Gateinventory")})});
    }

    void UseCatalogue(json achievements) {
        const std::string text = json{{"achievements", std::move(achievements)}}.dump();
        ON_CALL(content, Load(std::string_view(AchievementService::AchievementDataKey)))
            .WillByDefault([text](std::string_view key) {
                return test::MockContentBundles::Loaded(
                    {std::string(key), platform::ContentType::DataSet, {{"AchievementData.json", text}}});
            });
    }

    void SetUpService() {
        // Not part of SetUp, so a test can first seed stored states or swap the catalogue.
        bench.Await(service.SetupAchievementsForUser(bench.Root().Child("users/u1/achievements")));
    }

    // An unknown id is recorded as a failure and answered with Locked, so the end iterator is not
    // dereferenced.
    AchievementState StateOf(const std::string& id) const {
        const std::vector<Achievement>& table = service.GetAchievementData();
        const auto found = std::find_if(table.begin(), table.end(), [&id](const Achievement& achievement) {
            return achievement.id == id;
        });
        EXPECT_NE(found, table.end()) << id;
        return found == table.end() ? AchievementState::Locked : found->state;
    }

    json Stored(const std::string& path) const { return bench.memory->Stored(path); }

    std::vector<AnalyticEventType> SentTypes() const {
        std::vector<AnalyticEventType> types;
        for (const auto& event : bench.analytics.sent) {
            types.push_back(event.type);
        }
        return types;
    }

    // The order matters: the service takes the facade, and both take members of the
    // UserDataHarness base, which is built before them.
    ServiceFacade facade{dbService};
    AchievementService service{dbService, facade, bench.analytics, content,
                               bench.Root().Child("priceTable/US")};
};

TEST_F(AchievementServiceTest, ANewReaderStartsLockedAndUnlocksWhatHoldsAtOnce) {
    bench.memory->ForgetWrites();
    SetUpService();

    EXPECT_EQ(StateOf("SetupVarmo"), AchievementState::Unlocked);
    EXPECT_EQ(StateOf("StartFirstBook"), AchievementState::Locked);
    EXPECT_EQ(StateOf("Collector"), AchievementState::Locked);
    // Only the unlock is written; achievements that stay Locked leave no entry.
    EXPECT_EQ(bench.memory->WrittenPaths(), std::vector<std::string>{"users/u1/achievements/SetupVarmo"});
    EXPECT_EQ(Stored("users/u1/achievements/SetupVarmo"), "1");
    EXPECT_TRUE(bench.log.Contains("varmo - Achievement Unlocked - SetupVarmo"));
    ASSERT_EQ(bench.analytics.sent.size(), 1u);
    EXPECT_EQ(bench.analytics.sent[0].type, AnalyticEventType::AchievementUnlocked);
    EXPECT_EQ(bench.analytics.sent[0].values, std::vector<std::string>{"SetupVarmo"});
}

TEST_F(AchievementServiceTest, TheStoredStatesComeBackAndAStateThatIsNotOneCountsAsLocked) {
    bench.memory->Seed("users/u1/achievements",
                       {{"SetupVarmo", "2"}, {"StartFirstBook", "1"}, {"LampsOnly", "9"}});
    bench.Await(dbService.SetDbEntryAsync("Amber Gateinventory", "0|4|1|0|0"));
    SetUpService();

    EXPECT_EQ(StateOf("SetupVarmo"), AchievementState::Received);
    EXPECT_EQ(StateOf("StartFirstBook"), AchievementState::Unlocked);
    EXPECT_EQ(StateOf("LampsOnly"), AchievementState::Locked);
    // Two items obtained are more than the threshold of one.
    EXPECT_EQ(StateOf("Collector"), AchievementState::Unlocked);
    // The condition of SetupVarmo holds, but a Received achievement is not unlocked again, which
    // would have set 2 back to 1.
    EXPECT_EQ(Stored("users/u1/achievements/SetupVarmo"), "2");
}

TEST_F(AchievementServiceTest, AnIdTheCatalogueHoldsTwiceFailsTheSetUp) {
    // Without statements, the repeated id is all that can stop this set-up.
    UseCatalogue({Entry("SetupVarmo", json::array()), Entry("SetupVarmo", json::array())});
    EXPECT_THROW(SetUpService(), ContentFormatError);
}

TEST_F(AchievementServiceTest, AConditionThatCannotBeReadIsLoggedAndTheSetUpStillCompletes) {
    // Broken stands before SetupVarmo, so the unlock of SetupVarmo below shows that a condition
    // that throws does not keep later achievements from being checked.
    UseCatalogue(
        {Entry("Broken", {Statement("inviteFriends", "many")}), Entry("SetupVarmo", {Statement("setup")})});
    facade.refferals = 1;
    EXPECT_NO_THROW(SetUpService()) << "a start-up that waits for the set-up would fail at every retry";
    EXPECT_TRUE(bench.log.Contains("varmo - an achievement condition could not be checked"));
    EXPECT_THROW(bench.Await(service.CheckAchievementStatements()), FormatError)
        << "the check itself still fails";
    EXPECT_EQ(StateOf("Broken"), AchievementState::Locked);
    EXPECT_EQ(StateOf("SetupVarmo"), AchievementState::Unlocked);
    EXPECT_EQ(Stored("users/u1/achievements/SetupVarmo"), "1");
}

TEST_F(AchievementServiceTest, OverlappingUnlocksWriteOnce) {
    SetUpService();
    bench.memory->ForgetWrites();
    // Both calls are made before either is awaited. Awaited one after the other, the second would
    // find the state already Unlocked and the overlap would go untested.
    const engine::Task<> first = service.UnlockAchievementState("StartFirstBook");
    const engine::Task<> second = service.UnlockAchievementState("StartFirstBook");
    bench.Await(first);
    bench.Await(second);
    EXPECT_EQ(bench.memory->WrittenPaths(), std::vector<std::string>{"users/u1/achievements/StartFirstBook"});
    EXPECT_EQ(StateOf("StartFirstBook"), AchievementState::Unlocked);
}

TEST_F(AchievementServiceTest, OverlappingClaimsPayTheRewardOnce) {
    SetUpService();
    bench.analytics.sent.clear();
    const engine::Task<> first = service.GiveAchievementReward("SetupVarmo");
    const engine::Task<> second = service.GiveAchievementReward("SetupVarmo");
    bench.Await(first);
    bench.Await(second);
    const engine::Task<> third = service.GiveAchievementReward("SetupVarmo");
    bench.Await(third);

    // One payment makes crystal 0 + 10 = 10 and lamp 1 + 1 = 2; a second would show as 20 and 3.
    // The third claim comes after Received and adds nothing.
    EXPECT_EQ(Stored("users/u1/data/crystal"), "10");
    EXPECT_EQ(Stored("users/u1/data/lamp"), "2");
    EXPECT_EQ(Stored("users/u1/achievements/SetupVarmo"), "2");
    EXPECT_EQ(StateOf("SetupVarmo"), AchievementState::Received);
    // The claim of the welcome sends an event of its own ahead of AchievementObtained.
    EXPECT_EQ(SentTypes(), (std::vector<AnalyticEventType>{AnalyticEventType::WelcomeComplete,
                                                           AnalyticEventType::AchievementObtained}));
}

TEST_F(AchievementServiceTest, ARewardPaysOnlyTheAmountsThePriceTableNames) {
    SetUpService();
    bench.Await(service.UnlockAchievementState("LampsOnly"));
    bench.Await(service.UnlockAchievementState("StartFirstBook"));
    bench.memory->ForgetWrites();
    bench.Await(service.GiveAchievementReward("LampsOnly"));
    bench.Await(service.GiveAchievementReward("StartFirstBook"));

    // LampsOnly brings lamp 1 + 2 = 3. Its price names no crystals, so the crystal entry is not
    // written at all, and StartFirstBook, with no price entry, pays nothing yet still becomes
    // Received.
    EXPECT_EQ(Stored("users/u1/data/lamp"), "3");
    EXPECT_EQ(Stored("users/u1/data/crystal"), "0");
    const std::vector<std::string> written = bench.memory->WrittenPaths();
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()),
              (std::set<std::string>{"users/u1/data/lamp", "users/u1/achievements/LampsOnly",
                                     "users/u1/achievements/StartFirstBook"}));
    EXPECT_EQ(StateOf("StartFirstBook"), AchievementState::Received);
    // Only an Unlocked achievement is paid.
    bench.Await(service.GiveAchievementReward("Collector"));
    EXPECT_EQ(StateOf("Collector"), AchievementState::Locked);
}

TEST_F(AchievementServiceTest, AFailedClaimStaysUnlockedAndCanBeClaimedAgain) {
    SetUpService();
    // Reading the price fails here, and the claim has paid nothing by then: the state is Unlocked
    // afterwards, and the repeated claim ends at 10 crystals, not 20.
    bench.database->Fail(
        {DatabasePath::Parse("priceTable/US/achievements/SetupVarmo"), DatabaseCall::GetValue});
    EXPECT_THROW(bench.Await(service.GiveAchievementReward("SetupVarmo")), platform::DatabaseException);
    EXPECT_EQ(StateOf("SetupVarmo"), AchievementState::Unlocked);

    bench.database->ClearRules();
    bench.Await(service.GiveAchievementReward("SetupVarmo"));
    EXPECT_EQ(StateOf("SetupVarmo"), AchievementState::Received);
    EXPECT_EQ(Stored("users/u1/data/crystal"), "10");
}

TEST_F(AchievementServiceTest, AnUnknownIdIsLoggedAndIgnored) {
    SetUpService();
    // Clears the writes of the set-up, so an empty list speaks for the two calls below alone.
    bench.memory->ForgetWrites();
    EXPECT_NO_THROW(bench.Await(service.UnlockAchievementState("Nowhere")));
    EXPECT_NO_THROW(bench.Await(service.GiveAchievementReward("Nowhere")));
    EXPECT_TRUE(bench.memory->WrittenPaths().empty());
    EXPECT_TRUE(bench.log.Contains("varmo - unknown achievement Nowhere is ignored"));
}

TEST(AchievementDataTest, TheDemoCatalogueHoldsTheNamedAchievementsAndEveryKindOfCondition) {
    const AchievementData catalogue = ContentDocument::Load<AchievementData>(
        std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "data" / "AchievementData.json");
    std::set<std::string> ids;
    std::set<AchievementStatementType> kinds;
    for (const Achievement& achievement : catalogue.achievements) {
        EXPECT_TRUE(ids.insert(achievement.id).second) << achievement.id;
        // The id is used as a database key under the user's achievements, so it has to keep to
        // what a key may hold.
        EXPECT_TRUE(DatabasePath::IsValidKey(achievement.id)) << achievement.id;
        for (const AchievementStatement& statement : achievement.statements) {
            kinds.insert(statement.type);
        }
    }
    for (const char* named : {"SetupVarmo", "StartFirstBook", "FirstChapter", "FirstCustomization"}) {
        EXPECT_TRUE(ids.count(named)) << named;
    }
    // A kind of condition added to the enum without an example in the demo catalogue fails here,
    // since the two counts then differ.
    EXPECT_EQ(kinds.size(), EnumNames(AchievementStatementType{}).size());
}

} // namespace
} // namespace varmo
