/*
 * Puts operations that move a user's crystals and lamps through injected database failures,
 * process deaths and double taps, and checks that each is paid in full once or not at all. Paths()
 * lists the operations with the balances expected after one payment, and Cases() crosses them with
 * the faults. MoneyPathTable seeds the database, runs one path under one fault, starts a new
 * ProgramRun where the process died, tries again and compares memory with the database. The bench
 * holds the database and outlives a ProgramRun, so replacing the run loses memory but keeps what
 * was stored. PaidSpendBookkeeping covers the counter kept beside a debit, whose failure must
 * neither undo nor repeat it.
 */
#include "engine/async/Awaitables.h"
#include "game/backend/ChapterRewardGrant.h"
#include "game/backend/services/AchievementService.h"
#include "game/backend/services/DbService.h"
#include "game/backend/services/RegistrationReward.h"
#include "game/story/nodes/BaseNode.h"
#include "game/story/popup/ItemGivingPopUp.h"
#include "game/support/BackendHarness.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"
#include "platform/database/DatabaseException.h"
#include "platform/database/DatabasePath.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;
using platform::DatabaseCall;
using platform::DatabasePath;

// With the 50 crystals that MoneyPathTable seeds, one purchase at this price leaves 40 and a
// wrongly repeated one would leave 30, so a double payment shows in the balance.
constexpr int AnswerPrice = 10;
// A key of the record in memory: book name and entry name joined with nothing between them. The
// same value lies in the database one level deeper, at "Amber Gate/restarted".
const std::string RestartedEntry = "Amber Gaterestarted";
// The book's ownership list as the record holds it after sign-in: the first dress owned.
const std::string DressesBefore = "1|0|0|0|0";

// The conditions of the achievements used here need nothing of the facade.
class IdleFacade : public IAchievementFacade {
public:
    bool IsAuthorized() const override { return false; }
    std::optional<int> GetRefferals() const override { return std::nullopt; }
    // The caller's vector is emptied rather than left alone, so old contents cannot pass for an
    // answer.
    void GetDatabaseEntry(const std::string&, std::vector<int>& value) const override { value.clear(); }
    const std::vector<Achievement>& GetAchievements() const override { return _none; }
    // The task is already completed, so awaiting it needs no frame of the app.
    engine::Task<> UnlockAchievementState(std::string) override { return engine::Task<>::Completed(); }

private:
    // Kept as a member because GetAchievements returns a reference, which needs an object that
    // lives as long as the facade.
    std::vector<Achievement> _none;
};

// One run of the program over the database that outlives it: its own user data and achievement services,
// signed in as u1 with the welcome achievement unlocked. A test ends a run and starts another to stand for a
// killed process and the next start.
struct ProgramRun {
    // The services are constructed before this body runs, but their setup happens inside it. The
    // catalogue answer therefore has to be installed ahead of the two setup calls, and the user is
    // signed in before the achievements that work through the same dbService.
    explicit ProgramRun(test::BackendHarness& bench) : bench(bench) {
        ON_CALL(content, Load(std::string_view(AchievementService::AchievementDataKey)))
            .WillByDefault([](std::string_view key) {
                // One achievement with an empty list of statements, so it has no condition of its
                // own. Its rewards equal those seeded in the price table: a claim takes crystals
                // from 50 to 60 and lamps from 1 to 2.
                const json catalogue = {{"achievements",
                                         {{{"name", "SetupVarmo"},
                                           {"id", "SetupVarmo"},
                                           {"description", "welcome"},
                                           {"sprite", "IconStar"},
                                           {"statements", json::array()},
                                           {"crystalReward", 10},
                                           {"lampReward", 1}}}}};
                return test::MockContentBundles::Loaded({std::string(key),
                                                         platform::ContentType::DataSet,
                                                         {{"AchievementData.json", catalogue.dump()}}});
            });
        bench.Await(dbService.SetupDatabaseForAuthorizedUser(LoginTypeEnum::SignInExisting, "u1"));
        bench.Await(achievements.SetupAchievementsForUser(bench.Root().Child("users/u1/achievements")));
    }

    // Not owned, and it must outlive the run. The order of the members matters, since they are
    // constructed from top to bottom and destroyed in reverse: timers and content come before the
    // dbService that is given them, and dbService and facade before achievements.
    test::BackendHarness& bench;
    test::RecordingTimerClock timers;
    ::testing::NiceMock<test::MockContentBundles> content;
    DbService dbService{bench.errorService,
                        {"Amber Gate"},
                        bench.Root(),
                        test::BackendHarness::DefaultUser(),
                        {test::BackendHarness::DefaultBook()},
                        timers,
                        content};
    IdleFacade facade;
    AchievementService achievements{dbService, facade, bench.analytics, content,
                                    bench.Root().Child("priceTable/US")};
};

// The balances that a money path moves, as the database and a run's memory hold them.
struct Balances {
    // Held as text in two forms: plain in the table of paths (40), and as a JSON dump when read
    // back ("40" with its quotes). Quoted() turns the first into the second. The dump keeps the
    // type visible, so a balance stored as a number would not equal one stored as a string.
    std::string crystal;
    std::string lamp;
    std::string freeLamp;
    std::string done; // the path's "done" marker; "-" for a path without one

    bool operator==(const Balances&) const = default;
};

// Lets googletest print both sides of a failed comparison as readable balances.
std::ostream& operator<<(std::ostream& stream, const Balances& balances) {
    return stream << "crystal " << balances.crystal << ", lamp " << balances.lamp << ", freeLamp "
                  << balances.freeLamp << ", done " << balances.done;
}

struct MoneyPath {
    // Becomes part of the test's name, so it holds letters only. InMemory() also compares it with
    // "AchievementClaim" and "RegistrationReward", so renaming either of those paths means
    // changing it there too.
    std::string name;
    // The lambdas capture nothing and take the run by reference. A coroutine keeps that reference
    // across its suspensions, so the run has to live until the task has ended or been dropped.
    std::function<engine::Task<>(ProgramRun&)> run;
    // Where the marker lives (a database path below users/u1), or none.
    std::optional<std::string> markerPath;
    // The whole state after a single payment, including the balances that the path leaves alone,
    // so that a payment from the wrong balance is noticed as well.
    Balances paidOnce;
    // Whether a second call is the same purchase (it must not pay again) rather than a second purchase.
    bool actsOnce;
};

// Each row is read against the seeded start of 50 crystals, 1 lamp and 1 freeLamp, and its four
// texts are crystal, lamp, freeLamp and marker. The achievement claim, for instance, ends at 60,
// 2, 1 and moves its marker from "1" to "2".
std::vector<MoneyPath> Paths() {
    return {
        {"AnswerPaidInCrystals",
         [](ProgramRun& run) -> engine::Task<> {
             // A refusal comes back as false, not as a failed task. It is turned into an exception
             // below so that Attempt() reports an unpaid answer in the same way for each path.
             const engine::Task<bool> paid =
                 run.dbService.TryMinusDatabaseEntryValuteAsync("crystal", AnswerPrice);
             if (!co_await paid) {
                 throw std::runtime_error("refused");
             }
         },
         std::nullopt,
         {"40", "1", "1", "-"},
         false},
        {"AchievementClaim",
         [](ProgramRun& run) { return run.achievements.GiveAchievementReward("SetupVarmo"); },
         "achievements/SetupVarmo",
         {"60", "2", "1", "2"},
         true},
        {"FreeLampFallsDue",
         [](ProgramRun& run) -> engine::Task<> {
             // One lamp moves from freeLamp to lamp in a single change: 1 and 1 become 2 and 0.
             // There is no marker; the freeLamp balance plays its part, since a repeat finds 0
             // there and has to complete without moving anything.
             MoneyChange lamp;
             lamp.amounts = {{"lamp", 1}, {"freeLamp", -1}};
             const engine::Task<MoneyOutcome> paid = run.dbService.ApplyMoneyChangeAsync(std::move(lamp));
             co_await paid;
         },
         std::nullopt,
         {"50", "2", "0", "-"},
         true},
        {"LampOfARestartedBook",
         [](ProgramRun& run) -> engine::Task<> {
             MoneyChange spend;
             spend.amounts = {{"lamp", -1}};
             // The marker goes from "1" to "2" together with the debit. The only lamp is spent by
             // then, so a repeat can complete only because the marker is recognised, not because
             // the balance would allow it.
             spend.marker = MoneyChange::Marker::Entry(RestartedEntry, "2");
             const engine::Task<MoneyOutcome> paid = run.dbService.ApplyMoneyChangeAsync(std::move(spend));
             co_await paid;
         },
         "Amber Gate/restarted",
         {"50", "0", "1", "2"},
         true},
        {"RegistrationReward",
         [](ProgramRun& run) -> engine::Task<> {
             // A local of the coroutine, so it stays alive while the grant is awaited. The amount
             // is the 20 seeded at PricePath, which makes 50 into 70.
             const RegistrationReward reward(run.dbService, run.bench.Root());
             const engine::Task<MoneyOutcome> paid = reward.GrantAsync();
             co_await paid;
         },
         std::string(RegistrationReward::MarkerPath),
         {"70", "1", "1", "1"},
         true},
        {"ItemBoughtIntoItsList",
         [](ProgramRun& run) -> engine::Task<> {
             MoneyChange purchase;
             purchase.amounts = {{"crystal", -AnswerPrice}};
             // Element 2 of the list becomes 1 and the others keep their values: "1|0|0|0|0" turns
             // into "1|0|1|0|0", with the dress already owned still in place.
             purchase.marker = MoneyChange::Marker::ListElement("Amber Gatedresses", 2, 1);
             const engine::Task<MoneyOutcome> paid = run.dbService.ApplyMoneyChangeAsync(std::move(purchase));
             co_await paid;
         },
         "Amber Gate/dresses",
         {"40", "1", "1", "1|0|1|0|0"},
         true},
        // Answer 2 of a question of three, whose flags are element 1 of the chapter's list.
        {"AnswerBoughtWithItsFlag",
         [](ProgramRun& run) -> engine::Task<> {
             MoneyChange purchase;
             purchase.amounts = {{"crystal", -AnswerPrice}};
             // Of the ten elements only element 1 changes, from 0 to 1, while crystals fall from
             // 50 to 40.
             purchase.marker = BaseNode::AnswerBoughtMarker("Amber Gateanswers0", 1, 3, 2);
             const engine::Task<MoneyOutcome> paid = run.dbService.SpendAsync(std::move(purchase));
             co_await paid;
         },
         "Amber Gate/answers/0",
         {"40", "1", "1", "0|1|0|0|0|0|0|0|0|0"},
         true},
        {"ItemGivenForCrystals",
         [](ProgramRun& run) -> engine::Task<> {
             InventoryItem item;
             item.id = 1;
             // The quantity enters neither the price nor the marker: three pieces cost 10 crystals
             // in all, not 30, and element 1 of inventoryPaid becomes 1, not 3.
             item.quantity = 3;
             item.price = AnswerPrice;
             const engine::Task<MoneyOutcome> paid =
                 run.dbService.SpendAsync(ItemGivingPopUp::TakeChange("Amber Gate", item));
             co_await paid;
         },
         "Amber Gate/inventoryPaid",
         {"40", "1", "1", "0|1|0|0|0"},
         true},
        {"ChapterReward",
         [](ProgramRun& run) -> engine::Task<> {
             // Chapter 2 pays 4 crystals, so 50 becomes 54 and the marker advances from "1" to
             // "2".
             const engine::Task<MoneyOutcome> paid =
                 run.dbService.ApplyMoneyChangeAsync(ChapterRewardGrant::For("Amber Gate", 2, 4));
             co_await paid;
         },
         "Amber Gate/rewardedChapter",
         {"54", "1", "1", "2"},
         true},
    };
}

// TwoTapsInOneFrame breaks nothing in the database; it is a matter of timing and is handled where
// the path is started. CutOff is the one value that needs a count beside it.
enum class Fault { None, FailRead, FailBalanceWrite, FailMarkerWrite, CutOff, TwoTapsInOneFrame };

struct MoneyCase {
    MoneyPath path;
    Fault fault;
    // Read for CutOff only; the other cases leave it at 0.
    std::size_t callsBeforeCutOff = 0;
};

// Part of the test's name, hence letters and digits only. The call count is included because the
// six CutOff cases of one path would otherwise share a name, and googletest needs names to be
// unique within a suite.
std::string FaultName(const MoneyCase& money) {
    switch (money.fault) {
    case Fault::None:
        return "NoFault";
    case Fault::FailRead:
        return "FailRead";
    case Fault::FailBalanceWrite:
        return "FailBalanceWrite";
    case Fault::FailMarkerWrite:
        return "FailMarkerWrite";
    case Fault::CutOff:
        return "ProcessDiesAfter" + std::to_string(money.callsBeforeCutOff) + "Calls";
    case Fault::TwoTapsInOneFrame:
        return "TwoTapsInOneFrame";
    }
    return "Unknown";
}

// Found by googletest through the argument's namespace; without it a failing case would be shown
// as raw bytes.
void PrintTo(const MoneyCase& money, std::ostream* os) {
    *os << money.path.name << " " << FaultName(money);
}

// Nine paths with four plain faults and six cut-off points make 90 cases, and the eight paths that
// act once add a double tap each, which gives 98.
std::vector<MoneyCase> Cases() {
    std::vector<MoneyCase> cases;
    for (const MoneyPath& path : Paths()) {
        for (const Fault fault :
             {Fault::None, Fault::FailRead, Fault::FailBalanceWrite, Fault::FailMarkerWrite}) {
            cases.push_back({path, fault});
        }
        // For a path that may be bought twice, two taps are two purchases: 50 crystals would
        // rightly end at 30, and paidOnce would be the wrong expectation.
        if (path.actsOnce) {
            cases.push_back({path, Fault::TwoTapsInOneFrame});
        }
        // Up to every call a path makes, and one more: the process dies before, between and after them.
        for (std::size_t calls = 0; calls <= 5; ++calls) {
            cases.push_back({path, Fault::CutOff, calls});
        }
    }
    return cases;
}

class MoneyPathTable : public ::testing::TestWithParam<MoneyCase> {
protected:
    // Seeding comes before the run is created, because its constructor signs in over this data.
    // The snapshot is taken last, so whatever sign-in itself writes belongs to the starting state
    // and is not mistaken for a payment.
    void SetUp() override {
        bench.memory->Seed("users/u1/data",
                           {{"exist", "1"}, {"crystal", "50"}, {"lamp", "1"}, {"freeLamp", "1"}});
        // State "1" is unlocked but not yet claimed, which is what makes the claim payable.
        bench.memory->Seed("users/u1/achievements/SetupVarmo", "1");
        bench.memory->Seed("users/u1/Amber Gate/restarted", "1");
        bench.memory->Seed("users/u1/Amber Gate/dresses", DressesBefore);
        bench.memory->Seed("users/u1/Amber Gate/answers/0", "0|0|0|0|0|0|0|0|0|0");
        bench.memory->Seed("users/u1/Amber Gate/inventoryPaid", "0|0|0|0|0");
        // Chapter 1's reward is paid; the path pays chapter 2's.
        bench.memory->Seed("users/u1/Amber Gate/rewardedChapter", "1");
        bench.memory->Seed("priceTable/US/achievements/SetupVarmo",
                           {{"crystalReward", 10}, {"lampReward", 1}});
        bench.memory->Seed(std::string(RegistrationReward::PricePath), 20);
        run = std::make_unique<ProgramRun>(bench);
        before = InDatabase();
    }

    // Looks into bench.memory directly instead of asking bench.database, where the faults are set,
    // since the test needs the stored values while a fault is still in force. A path without a
    // marker gets a bare "-".
    Balances InDatabase() const {
        const MoneyPath& path = GetParam().path;
        const auto text = [this](const std::string& at) {
            return bench.memory->Stored("users/u1/" + at).dump();
        };
        return {text("data/crystal"), text("data/lamp"), text("data/freeLamp"),
                path.markerPath ? text(*path.markerPath) : "-"};
    }
    // What the running program believes, in the same quoted form as InDatabase(), so that the two
    // can be compared directly. A missing entry shows as "(none)" and thus never equals a balance.
    Balances InMemory() const {
        const MoneyPath& path = GetParam().path;
        const auto text = [this](const std::string& key) {
            return json(run->dbService.GetDbEntry(key).value_or("(none)")).dump();
        };
        std::string done = "-";
        // The claim is read from the achievement service, not from the record. The catalogue has a
        // single achievement, so the front one is meant; a state other than Received counts as the
        // unclaimed "1".
        if (path.name == "AchievementClaim") {
            const bool received =
                run->achievements.GetAchievementData().front().state == AchievementState::Received;
            done = received ? "\"2\"" : "\"1\"";
        } else if (path.name == "RegistrationReward") {
            // Its marker lives only in the database.
            done = bench.memory->Stored("users/u1/" + *path.markerPath).dump();
        } else if (path.markerPath) {
            // A book's entry "Amber Gate/x" (or "Amber Gate/x/n") is the record key "Amber Gatex" ("Amber
            // Gatexn").
            std::string entry = *path.markerPath;
            std::erase(entry, '/');
            done = text(entry);
        }
        return {text("crystal"), text("lamp"), text("freeLamp"), done};
    }
    // Turns 40 into "40" with its quotes, as a JSON dump of a string has them. The "-" stays bare
    // because InDatabase() and InMemory() return it bare too.
    static Balances Quoted(const Balances& balances) {
        const auto quote = [](const std::string& value) { return value == "-" ? value : json(value).dump(); };
        return {quote(balances.crystal), quote(balances.lamp), quote(balances.freeLamp),
                quote(balances.done)};
    }
    // What the database held before the path ran, as seeded.
    Balances Before() const { return before; }

    // Runs the path once; true when it completed, false when its task failed.
    bool Attempt() {
        // Unlike bench.Await, which throws when the task failed, this gives the failure back as a
        // value, since several cases expect one. The task is marked as observed because the return
        // value is where its failure is judged.
        const engine::Task<> attempt = GetParam().path.run(*run);
        bench.app.RunUntil([&] { return attempt.IsCompleted(); });
        attempt.MarkObserved();
        return !attempt.IsFaulted();
    }

    // Declared ahead of the run, which keeps a reference to it, and so destroyed after it.
    test::BackendHarness bench;
    std::unique_ptr<ProgramRun> run;
    Balances before;
};

// Goes in three steps: run the path under the fault and check for all or nothing, restart or
// compare memory with the database, then try again without the fault and expect exactly one
// payment in both places.
TEST_P(MoneyPathTable, PaysExactlyOnceWhateverFailsAndMemoryNeverDisagreesWithTheDatabase) {
    const MoneyCase& money = GetParam();
    const Balances paidOnce = Quoted(money.path.paidOnce);
    switch (money.fault) {
    case Fault::None:
        break;
    case Fault::FailRead:
        // The rules are set after SetUp has signed in, so they strike the path and not the
        // sign-in.
        bench.database->Fail({DatabasePath::Parse("users/u1/data"), DatabaseCall::GetValue});
        break;
    case Fault::FailBalanceWrite:
        // Both kinds of write are made to fail, so the case holds whichever of them carries the
        // balance.
        for (const DatabaseCall call : {DatabaseCall::SetValue, DatabaseCall::UpdateChildren}) {
            bench.database->Fail({DatabasePath::Parse("users/u1/data"), call});
        }
        break;
    case Fault::FailMarkerWrite:
        // The places of the markers in the table are covered together, whatever the path. One that
        // writes to none of them simply goes through, and is judged as paid by what its task
        // reports.
        for (const char* marker :
             {"users/u1/achievements", "users/u1/Amber Gate", "users/u1/registrationReward"}) {
            for (const DatabaseCall call : {DatabaseCall::SetValue, DatabaseCall::UpdateChildren}) {
                bench.database->Fail({DatabasePath::Parse(marker), call});
            }
        }
        break;
    case Fault::CutOff:
        bench.database->CutOffAfter(money.callsBeforeCutOff);
        break;
    case Fault::TwoTapsInOneFrame:
        break;
    }

    // Whether the attempt went through as far as its caller could tell; none when the process died first.
    std::optional<bool> paid;
    // Both calls are made before either is awaited, so the second cannot rely on the first having
    // finished. Await would throw on a failure, so the second tap has to complete quietly as well
    // as not pay.
    if (money.fault == Fault::TwoTapsInOneFrame) {
        const engine::Task<> first = money.path.run(*run);
        const engine::Task<> second = money.path.run(*run);
        bench.Await(first);
        bench.Await(second);
        paid = true;
    } else if (money.fault == Fault::CutOff) {
        const engine::Task<> attempt = money.path.run(*run);
        // A task cut off from its database may never complete, so a fixed number of frames is run
        // instead of waiting for the end as Attempt() does. If it is still open afterwards, paid
        // stays empty.
        bench.app.RunFrames(30);
        attempt.MarkObserved();
        if (attempt.IsCompleted()) {
            paid = !attempt.IsFaulted();
        }
    } else {
        paid = Attempt();
    }
    // An empty optional equals neither true nor false, so the last branch takes exactly the cases
    // where the caller never got an answer.
    if (paid == true) {
        EXPECT_EQ(InDatabase(), paidOnce);
    } else if (paid == false) {
        EXPECT_EQ(InDatabase(), Before()) << "a failed attempt pays nothing, not even in part";
    } else {
        EXPECT_TRUE(InDatabase() == Before() || InDatabase() == paidOnce)
            << "a process that died mid-payment paid all or nothing: " << InDatabase();
    }

    // The old run goes first, then the rules, then the new run comes: nothing of the dead process
    // remains once the database answers again, and the new sign-in needs a database that answers.
    if (money.fault == Fault::CutOff) {
        // The process is gone; the next start reads what the database kept.
        run.reset();
        bench.database->ClearRules();
        run = std::make_unique<ProgramRun>(bench);
    } else {
        // Compared before the retry, while a failed write could still have left memory ahead of
        // the database; a later success would hide that.
        EXPECT_EQ(InMemory(), InDatabase());
    }
    bench.database->ClearRules();
    const Balances afterwards = InDatabase();
    // The reader tries again what did not visibly go through; a path that acts once may be tried again
    // anyway. An answer whose payment died with the process counts as paid when the debit is in the database.
    const bool retried = paid != true || money.path.actsOnce;
    // Take the plain answer cut off without a reply. At 40 crystals the debit was stored and
    // another attempt would make it 30, so none is made; at 50 nothing was stored and the retry
    // brings it to 40.
    if (retried && !(paid == std::nullopt && !money.path.actsOnce && afterwards == paidOnce)) {
        EXPECT_TRUE(Attempt()) << "the retry goes through";
    }
    // Long enough for the delayed side-effect attempts to run out, so the final comparison also
    // catches a late one that moves a balance again.
    bench.app.Advance(DbService::SideEffectRetrySeconds * DbService::SideEffectAttempts);
    EXPECT_EQ(InDatabase(), paidOnce);
    EXPECT_EQ(InMemory(), paidOnce);
}

// A name comes out as, for example, "ItemGivenForCrystals_ProcessDiesAfter3Calls".
INSTANTIATE_TEST_SUITE_P(EveryMoneyPath, MoneyPathTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MoneyCase>& info) {
                             return info.param.path.name + "_" + FaultName(info.param);
                         });

// The bookkeeping of a paid answer: it may fail, but the answer stays paid, once, and it is retried.
class PaidSpendBookkeeping : public ::testing::Test {
protected:
    // Crystals start at 25 and spentCrystal at 0, so one answer leaves 15 and 10: different
    // figures, which cannot be mistaken for each other.
    void SetUp() override {
        bench.memory->Seed("users/u1/data",
                           {{"exist", "1"}, {"crystal", "25"}, {"lamp", "1"}, {"spentCrystal", "0"}});
        run = std::make_unique<ProgramRun>(bench);
    }
    json Stored(const std::string& path) const { return bench.memory->Stored(path); }

    test::BackendHarness bench;
    std::unique_ptr<ProgramRun> run;
};

TEST_F(PaidSpendBookkeeping, AFailingSideEffectStillReportsTheDebitAsPaidAndIsRetried) {
    // The rule names no particular call and reaches only the counter, so the debit of the crystals
    // themselves can still be written.
    bench.database->Fail({DatabasePath::Parse("users/u1/data/spentCrystal"), std::nullopt});
    EXPECT_TRUE(bench.Await(run->dbService.TryMinusDatabaseEntryValuteAsync("crystal", AnswerPrice)));
    EXPECT_EQ(Stored("users/u1/data/crystal"), "15");
    EXPECT_EQ(run->dbService.GetDbEntry("crystal"), "15");
    EXPECT_TRUE(bench.log.Contains("varmo - the bookkeeping of a paid crystal spend failed, retrying"));

    bench.database->ClearRules();
    // Retries wait on the app's clock, so time has to be moved on for them to happen; nothing here
    // calls the spend again.
    bench.app.Advance(DbService::SideEffectRetrySeconds * DbService::SideEffectAttempts);
    EXPECT_EQ(Stored("users/u1/data/spentCrystal"), "10") << "retried once it could be";
    EXPECT_EQ(Stored("users/u1/data/crystal"), "15") << "and the answer was charged once";
}

// The rule stays in force throughout, so the retries fail as well. Giving up must leave the 10
// crystals taken, because the caller has already been told that the answer is paid.
TEST_F(PaidSpendBookkeeping, ASideEffectThatNeverSucceedsIsGivenUpAndLoggedButTheDebitStays) {
    bench.database->Fail({DatabasePath::Parse("users/u1/data/spentCrystal"), std::nullopt});
    EXPECT_TRUE(bench.Await(run->dbService.TryMinusDatabaseEntryValuteAsync("crystal", AnswerPrice)));
    bench.app.Advance(DbService::SideEffectRetrySeconds * DbService::SideEffectAttempts);
    EXPECT_TRUE(bench.log.Contains("was given up after 3 attempts"));
    EXPECT_EQ(Stored("users/u1/data/crystal"), "15");
    EXPECT_EQ(Stored("users/u1/data/spentCrystal"), "0");
}

TEST_F(PaidSpendBookkeeping, APlainSetOfACounterWaitsForTheAddInFlight) {
    bench.memory->Seed("users/u1/data/freeLamp", "1");
    // The delay keeps the decrement under way when the set is called. Starting from 1, the
    // decrement writes 0 and the set 2; in call order the end is 2, while a set that overtook the
    // decrement would leave 1 or 0.
    bench.database->SetLatency(0.05);
    const engine::Task<> decrement = run->dbService.AddDatabaseEntryValuteAsync("freeLamp", -1);
    const engine::Task<> set = run->dbService.SetDbEntryAsync("freeLamp", "2");
    bench.Await(engine::WhenAll(decrement, set));
    EXPECT_EQ(Stored("users/u1/data/freeLamp"), "2");
    EXPECT_EQ(run->dbService.GetDbEntry("freeLamp"), "2");
}

} // namespace
} // namespace varmo
