/*
 * Boots the game's start-up on a test harness and judges it from outside: by log lines, the active
 * scene, stored values, settings and pop-ups. A test seeds the database, the settings or the app
 * version first, then boots, then runs frames until a condition holds, because the start-up works
 * over several frames. The accounts service can be replaced by one that fails, which leads into
 * the retry and console paths. The last fixture boots before its tests and moves time past the
 * free-lamp timers. The version checks at the top need no harness.
 */
#include "game/backend/NetworkManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Text.h"
#include "game/backend/services/AuthDeviceId.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/FormatError.h"
#include "game/support/StartupHarness.h"
#include "platform/accounts/AccountException.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

TEST(NetworkManagerVersionTest, ComparesTheVersionsPartByPart) {
    struct Case {
        const char* rule;
        const char* app;
        bool passes;
    };
    // The rule is the lowest version that passes, and the first part that differs decides. For
    // rule 1.10 and app 1.9 the second parts are 10 and 9, so the app is too old; compared as
    // text, 1.10 would sort before 1.9 and pass. App 2.0 passes rule 1.4 because 2 > 1 settles it,
    // whatever the 0 and the 4 say.
    const Case cases[] = {
        {"1.4", "1.4.2", true}, {"1.4.2", "1.4", false}, {"1.10", "1.9", false}, {"2", "10.0", true},
        {"1.4", "1.4", true},   {"1.4", "1.3.9", false}, {"1.4", "2.0", true},
    };
    for (const Case& version : cases) {
        SCOPED_TRACE(std::string("rule ") + version.rule + ", app " + version.app);
        EXPECT_EQ(NetworkManager::CheckVersion(version.rule, version.app), version.passes);
    }
}

TEST(NetworkManagerVersionTest, RefusesAPartThatIsNotANumber) {
    // The other side is 1.0, which shares its first part with 1.x, 1..2 and 1.2, so even a
    // comparison that stops at the first difference has to read the bad second part. The trailing
    // space in the last text would slip past a parser that stops after the digits.
    for (const char* broken : {"1.x", "1..2", "", "1.2 "}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(NetworkManager::CheckVersion(broken, "1.0"), FormatError);
        EXPECT_THROW(NetworkManager::CheckVersion("1.0", broken), FormatError);
    }
}

// Every accounts call fails, as when the authentication service cannot be reached.
class UnavailableAccounts : public platform::AccountService {
public:
    std::optional<platform::AccountUser> CurrentUser() const override { return std::nullopt; }
    engine::Task<platform::AccountUser> CreateUserWithEmailAndPasswordAsync(std::string,
                                                                            std::string) override {
        return Fail<platform::AccountUser>();
    }
    engine::Task<platform::AccountUser> SignInWithEmailAndPasswordAsync(std::string, std::string) override {
        return Fail<platform::AccountUser>();
    }
    engine::Task<platform::AccountUser> SignInWithCredentialAsync(platform::AccountCredential) override {
        return Fail<platform::AccountUser>();
    }
    engine::Task<std::vector<std::string>> FetchProvidersForEmailAsync(std::string) override {
        return Fail<std::vector<std::string>>();
    }
    engine::Task<> UpdateDisplayNameAsync(std::string) override { return Fail<void>(); }
    engine::Task<> ReauthenticateAsync(platform::AccountCredential) override { return Fail<void>(); }
    engine::Task<> DeleteUserAsync() override { return Fail<void>(); }
    void SignOut() override {}

private:
    // Returns a task that already carries the exception, so the call itself returns normally and
    // the error reaches whoever awaits the task. The template serves the overrides that yield a
    // user, a list or nothing.
    template <class T> static engine::Task<T> Fail() {
        return engine::Task<T>::FromException(std::make_exception_ptr(
            platform::AccountException(platform::AccountError::Unavailable, "the accounts service is down")));
    }
};

class NetworkManagerTest : public ::testing::Test {
protected:
    // The device account of an earlier start: the account and its password exist and its record is in the
    // database. Returns its user id.
    std::string CreateReturningReader(test::StartupHarness& harness) {
        const std::string password = "earlier-start-secret";
        harness.credentials.Set(AuthDeviceId::PasswordKey, password);
        const std::string email = std::string("device1@") + std::string(AuthDeviceId::DefaultEmailDomain);
        const std::string userId =
            harness.Await(harness.localAccounts.CreateUserWithEmailAndPasswordAsync(email, password)).id;
        harness.database->Seed("users/" + userId + "/data/exist", "1");
        return userId;
    }

    // Collects the step names of one kind in log order: with kind starting, the line "varmo -
    // starting: StartGame, Time: 0.5" gives StartGame. A line of another shape is reported as a
    // failure and then left out, because after a failed match the first group is empty and equals
    // neither kind.
    static std::vector<std::string> StepNames(const std::vector<std::string>& lines, std::string_view kind) {
        std::vector<std::string> names;
        const std::regex line("varmo - (starting|finished): (\\w+), Time: [0-9.e+-]+");
        for (const std::string& text : lines) {
            std::smatch match;
            EXPECT_TRUE(std::regex_match(text, match, line)) << text;
            if (match[1].str() == kind) {
                names.push_back(match[2]);
            }
        }
        return names;
    }

    // A missing line is reported but does not stop the test. The result is then the size of the
    // list, behind the other positions, so an order check against it can still pass; the failure
    // recorded here is what tells.
    static std::ptrdiff_t Position(const std::vector<std::string>& lines, const std::string& line) {
        const auto found = std::find(lines.begin(), lines.end(), line);
        EXPECT_NE(found, lines.end()) << "missing: " << line;
        return found - lines.begin();
    }
};

TEST_F(NetworkManagerTest, AFreshInstallRunsTheStepsInOrderAndStartsTheOnboarding) {
    test::StartupHarness harness;
    ASSERT_TRUE(harness.BootToFirstScene());
    ASSERT_TRUE(harness.RunUntil([&harness] { return harness.CountLines("varmo - user id: ") > 0; }));

    EXPECT_EQ(harness.ActiveScene(), "Onboarding");
    std::vector<std::string> steps;
    for (const std::string& line : harness.StepLines()) {
        steps.push_back(line.substr(0, line.find(", Time: ")));
    }
    const std::vector<std::string> started = StepNames(harness.StepLines(), "starting");
    std::vector<std::string> finished = StepNames(harness.StepLines(), "finished");
    EXPECT_EQ(started, (std::vector<std::string>{
                           "SetupServerTime", "SetupNotificationsForUser", "LoadContentCatalogues",
                           "SetupBookService", "CheckErrors", "LoadItemPricesAsync", "AuthenticationAsync",
                           "SetupDatabaseForAuthorizedUser", "SetupAnalyticForUser",
                           "SetupAchievementsForUser", "StartGame"}));
    // Steps overlap, so the order in which they finish is not fixed. Sorted copies compare the
    // names alone and still show a step that did not finish or finished twice.
    std::vector<std::string> sortedStarted = started;
    std::sort(sortedStarted.begin(), sortedStarted.end());
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, sortedStarted);
    // The awaited steps follow one another; the first scene waits for the books, the content catalogues, the
    // analytics and the achievements.
    const auto at = [&steps](const std::string& line) { return Position(steps, "varmo - " + line); };
    EXPECT_LT(at("finished: AuthenticationAsync"), at("starting: SetupDatabaseForAuthorizedUser"));
    EXPECT_LT(at("finished: SetupDatabaseForAuthorizedUser"), at("starting: SetupAnalyticForUser"));
    for (const char* kept :
         {"SetupBookService", "LoadContentCatalogues", "SetupAnalyticForUser", "SetupAchievementsForUser"}) {
        EXPECT_LT(at(std::string("finished: ") + kept), at("starting: StartGame")) << kept;
    }
    EXPECT_EQ(steps.back(), "varmo - finished: StartGame");

    const std::string userId = harness.Manager().GetUserMetadata().Id;
    EXPECT_TRUE(harness.log.Contains("varmo - user id: " + userId));
    EXPECT_EQ(harness.database->Stored("users/" + userId + "/achievements/SetupVarmo"), "1");
    std::optional<std::string> crystal;
    harness.Manager().GetDatabaseEntry("crystal", crystal);
    EXPECT_EQ(crystal, "0");
}

TEST_F(NetworkManagerTest, TheFirstSceneFollowsTheQuitChapterAndTheWelcomeAchievement) {
    struct Case {
        const char* name;
        std::optional<int> bookQuitId;
        std::optional<const char*> setupVarmoState;
        const char* scene;
    };
    // The quit chapter is looked at before the welcome state: book 1 opens LoadingChapter although
    // no welcome is stored. Book 7 is not in the catalogue, so the choice falls back to the
    // welcome state, where 2 (claimed) leads to the Homescreen and 1 or no entry to the
    // Onboarding.
    const Case cases[] = {
        {"no welcome yet", std::nullopt, std::nullopt, "Onboarding"},
        {"welcome reached, not claimed", std::nullopt, "1", "Onboarding"},
        {"welcome claimed", std::nullopt, "2", "Homescreen"},
        {"closed inside a chapter before the onboarding ended", 1, std::nullopt, "LoadingChapter"},
        {"a chapter of a book that is no longer in the catalogue", 7, "2", "Homescreen"},
    };
    for (const Case& start : cases) {
        SCOPED_TRACE(start.name);
        test::StartupHarness harness;
        const std::string userId = CreateReturningReader(harness);
        if (start.setupVarmoState) {
            harness.database->Seed("users/" + userId + "/achievements/SetupVarmo", *start.setupVarmoState);
        }
        if (start.bookQuitId) {
            harness.settings.SetInt(PlayerPrefsHandler::BOOK_QUIT_ID_INT, *start.bookQuitId);
        }
        ASSERT_TRUE(harness.BootToFirstScene());
        EXPECT_EQ(harness.ActiveScene(), start.scene);
        // The resume point is used once, and one outside the catalogue does not fail the next start either.
        EXPECT_FALSE(harness.settings.HasKey(PlayerPrefsHandler::BOOK_QUIT_ID_INT));
        if (start.bookQuitId == 1) {
            ASSERT_NE(harness.Manager().GetCurrentBook(), nullptr);
            EXPECT_EQ(harness.Manager().GetBookName(), "Grey Tide");
        }
    }
}

TEST_F(NetworkManagerTest, ASecondCopyOfTheSingletonDestroysItselfAndStartsNothing) {
    test::StartupHarness harness;
    ASSERT_TRUE(harness.BootToFirstScene());
    // The Ref turns false when its object is destroyed, as the sign-out test shows. It therefore
    // proves that this very manager survived, where a non-null NM() alone would be satisfied by a
    // replacement.
    const engine::Ref<NetworkManager> first(&harness.Manager());

    harness.app.Scenes().Load("Registration");
    harness.app.RunFrames(3);

    ASSERT_TRUE(first);
    EXPECT_EQ(NetworkManager::NM(), first.Get());
    EXPECT_EQ(harness.CountLines("varmo - starting: AuthenticationAsync"), 1);
    const engine::Scene& persistent = harness.app.Scenes().PersistentScene();
    int managers = 0;
    for (int index = 0; index < persistent.RootCount(); ++index) {
        managers += persistent.Root(index).GetComponent<NetworkManager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(harness.app.Scenes().ActiveScene().Find("NetworkManager"), nullptr);
}

TEST_F(NetworkManagerTest, AStoppedServiceOrAnOldVersionShowsItsPopUpAndCreatesNoService) {
    struct Case {
        const char* name;
        bool serverStopped;
        const char* appVersion;
        const char* popUp;
    };
    // When both reasons apply, the stopped service wins: the third case expects ServerStoppedPopUp
    // although 0.9.9 is also too old.
    const Case cases[] = {
        {"stopped service", true, "1.0.0", "ServerStoppedPopUp"},
        {"old version", false, "0.9.9", "UnCorrectVersionPopUp"},
        {"stopped service and old version", true, "0.9.9", "ServerStoppedPopUp"},
    };
    for (const Case& start : cases) {
        SCOPED_TRACE(start.name);
        test::StartupHarness harness;
        harness.database->Seed("ruleCheck/isServerStop", start.serverStopped);
        harness.appInfo.version = start.appVersion;
        harness.Boot();
        ASSERT_TRUE(harness.RunUntil([&harness, &start] {
            const engine::GameObject* popUp = harness.SingletonObject(start.popUp);
            return popUp && popUp->activeSelf();
        }));
        // Steps that must not start need time to show up, so ten more frames pass before the log
        // is checked. GetBookInfo throws while there is no book service, which makes it the probe
        // for services.
        harness.app.RunFrames(10);
        EXPECT_TRUE(harness.StepLines().empty());
        EXPECT_EQ(harness.ActiveScene(), "Registration");
        EXPECT_THROW(harness.Manager().GetBookInfo(), std::logic_error);
        ASSERT_TRUE(
            engine::ui::Tap(*harness.SingletonObject(std::string(start.popUp) + "/Panel/CloseButton")));
        EXPECT_TRUE(harness.app.QuitRequested());
    }
}

TEST_F(NetworkManagerTest, TheSystemLanguageIsStoredOnlyWhenNoLanguageIs) {
    struct Case {
        std::optional<const char*> stored;
        const char* system;
        const char* expected;
    };
    // A stored language wins over the system one, so Esp stays Esp on a ru system. Without a
    // stored one, ru and es are mapped to Rus and Esp, and a language with no mapping, such as de,
    // becomes Eng.
    const Case cases[] = {
        {std::nullopt, "ru", "Rus"}, {std::nullopt, "es", "Esp"}, {std::nullopt, "de", "Eng"},
        {std::nullopt, "", "Eng"},   {"Esp", "ru", "Esp"},
    };
    for (const Case& start : cases) {
        SCOPED_TRACE(start.system);
        test::StartupHarness harness;
        if (start.stored) {
            harness.settings.SetString(PlayerPrefsHandler::LANGUAGE_STR, *start.stored);
        }
        harness.systemLanguage = start.system;
        harness.Boot();
        EXPECT_EQ(harness.settings.GetString(PlayerPrefsHandler::LANGUAGE_STR), start.expected);
    }
}

TEST_F(NetworkManagerTest, WithNobodySignedInTheUserSetUpNeverRunsAndTheStartUpTriesAgainLater) {
    // Declared before the harness, which is given its address: locals are destroyed in reverse
    // order, so the accounts outlive it.
    UnavailableAccounts accounts;
    test::StartupHarness harness(&accounts);
    harness.Boot();
    ASSERT_TRUE(harness.RunUntil([&harness] {
        const engine::GameObject* retry = harness.SingletonObject("RetryPopUp");
        return retry && retry->activeSelf();
    }));
    EXPECT_EQ(harness.CountLines("varmo - starting: SetupDatabaseForAuthorizedUser"), 0);
    EXPECT_TRUE(harness.log.Contains(engine::LogLevel::Error,
                                     "Error: varmo - the start-up sign-in ended with nobody signed in"));
    // The failed attempt's services are gone while the start-up waits.
    EXPECT_THROW(harness.Manager().GetBookInfo(), std::logic_error);

    // The delay is crossed in two parts. At half of it there is still one sign-in attempt, so the
    // retry does not come early; the second half plus 0.1 s passes the delay and brings the second
    // attempt.
    harness.app.Advance(NetworkManager::RetryDelaySeconds / 2);
    EXPECT_EQ(harness.CountLines("varmo - starting: AuthenticationAsync"), 1);
    harness.app.Advance(NetworkManager::RetryDelaySeconds / 2 + 0.1);
    ASSERT_TRUE(
        harness.RunUntil([&harness] { return harness.CountLines("starting: AuthenticationAsync") == 2; }));
    harness.app.RunFrames(5);
    EXPECT_TRUE(harness.SingletonObject("RetryPopUp")->activeSelf());
    EXPECT_EQ(harness.CountLines("varmo - starting: SetupDatabaseForAuthorizedUser"), 0);
    EXPECT_EQ(harness.ActiveScene(), "Registration");
}

TEST_F(NetworkManagerTest, ADevelopmentBuildKeepsTheFailedStartUpForTheConsole) {
    UnavailableAccounts accounts;
    test::StartupHarness harness(&accounts);
    harness.appInfo.developmentBuild = true;
    harness.Boot();
    ASSERT_TRUE(
        harness.RunUntil([&harness] { return harness.log.Contains(engine::LogLevel::Error, "Error: "); }));
    harness.app.Advance(NetworkManager::RetryDelaySeconds * 2);

    EXPECT_EQ(harness.CountLines("varmo - starting: AuthenticationAsync"), 1);
    EXPECT_FALSE(harness.SingletonObject("RetryPopUp")->activeSelf());
    EXPECT_TRUE(harness.log.Contains("varmo - user id: "));
#ifdef VARMO_DEVELOPMENT_BUILD
    const engine::GameObject* console = harness.SingletonObject("DebugConsole/Panel");
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->activeInHierarchy());
    EXPECT_EQ(console->Find("Text")->GetComponent<engine::Text>()->text(),
              "Error: varmo - the start-up sign-in ended with nobody signed in");
#endif
}

TEST_F(NetworkManagerTest, TheTimeInTheBackgroundCountsOnlyOnceTheStartUpHasFinished) {
    test::StartupHarness harness;
    harness.Boot();
    // During the start-up the singleton records nothing.
    harness.clock.uptime = 10.0;
    harness.app.SetFocus(false);
    harness.clock.uptime = 40.0;
    harness.app.SetFocus(true);
    ASSERT_TRUE(harness.RunUntil([&harness] { return harness.CountLines("varmo - user id: ") > 0; }));
    const std::int64_t start = harness.Manager().GetServerTime();
    EXPECT_EQ(start, harness.clock.deviceUnixSeconds);

    // From here the time away is added: uptime 100 to 160 without focus gives 60 s. The 40 s up to
    // 200 pass with focus and add nothing.
    harness.clock.uptime = 100.0;
    harness.app.SetFocus(false);
    harness.clock.uptime = 160.0;
    harness.app.SetFocus(true);
    EXPECT_EQ(harness.Manager().GetServerTime(), start + 60);

    // A pause counts like a lost focus: 200 to 230 adds 30 s, 90 in all. The focus event that
    // follows the resume closes no new interval, so it must not add the 30 s a second time.
    harness.clock.uptime = 200.0;
    harness.app.SetPaused(true);
    harness.clock.uptime = 230.0;
    harness.app.SetPaused(false);
    harness.app.SetFocus(true);
    EXPECT_EQ(harness.Manager().GetServerTime(), start + 90);
}

TEST_F(NetworkManagerTest, SignOutEndsTheSingletonAndStartsTheProgramOver) {
    test::StartupHarness harness;
    ASSERT_TRUE(harness.BootToFirstScene());
    const engine::Ref<NetworkManager> first(&harness.Manager());
    const std::string userId = harness.Manager().GetUserMetadata().Id;

    harness.Manager().SignOut();
    ASSERT_TRUE(harness.RunUntil([&harness] { return harness.CountLines("varmo - user id: ") == 2; }));

    EXPECT_FALSE(first);
    EXPECT_NE(NetworkManager::NM(), nullptr);
    EXPECT_EQ(harness.CountLines("varmo - starting: AuthenticationAsync"), 2);
    EXPECT_TRUE(harness.log.Contains("varmo - authorized silently in DeviceId"));
    EXPECT_EQ(harness.Manager().GetUserMetadata().Id, userId);
    EXPECT_EQ(harness.ActiveScene(), "Onboarding");
}

class FreeLampCountdownTest : public NetworkManagerTest {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the body can rely on
    // manager and userId.
    void SetUp() override {
        ASSERT_TRUE(harness.BootToFirstScene());
        manager = &harness.Manager();
        userId = manager->GetUserMetadata().Id;
    }

    // The free lamps on their way back: the shorter timer has run out, the longer one runs out in 100 s.
    void LampsOnTheirWay(int count) {
        // The due times are stored as texts in Unix seconds: now - 5 is already past, now + 100 is
        // not. Each write is awaited, so the record is complete before a test calls StartTimer.
        const std::int64_t now = manager->GetServerTime();
        harness.Await(manager->SetDatabaseEntryAsync("freeLamp", count));
        harness.Await(manager->SetDatabaseEntryAsync("freeLamp3h", std::to_string(now - 5)));
        harness.Await(manager->SetDatabaseEntryAsync("freeLamp6h", std::to_string(now + 100)));
        harness.settings.SetInt("freeLamp", 1);
    }

    json Stored(const std::string& key) {
        return harness.database->Stored("users/" + userId + "/data/" + key);
    }

    test::StartupHarness harness;
    NetworkManager* manager = nullptr;
    std::string userId;
};

TEST_F(FreeLampCountdownTest, PaysEachLampWhenItsTimerRunsOutAndARestartPaysNoLampTwice) {
    // The reader has one lamp to start with. The timer that is past pays at once: lamp 1 + 1 = 2,
    // freeLamp 2 - 1 = 1. The second StartTimer must not add a countdown of its own, as two
    // running side by side would pay that lamp twice.
    LampsOnTheirWay(2);
    manager->StartTimer();
    manager->StartTimer();
    ASSERT_TRUE(harness.RunUntil([this] { return Stored("freeLamp") == "1"; }));
    harness.app.RunFrames(10);
    EXPECT_EQ(Stored("lamp"), "2");
    EXPECT_FALSE(harness.settings.HasKey("freeLamp"));

    harness.settings.SetInt("freeLamp", 1);
    // At 90 s the longer timer of 100 s is still running and lamp stays 2; 12 s more make 102, and
    // the last lamp brings 3. The further 300 s show that nothing is paid after that.
    harness.app.Advance(90.0);
    harness.app.RunFrames(5);
    EXPECT_EQ(Stored("lamp"), "2");
    harness.app.Advance(12.0);
    ASSERT_TRUE(harness.RunUntil([this] { return Stored("freeLamp") == "0"; }));
    harness.app.Advance(300.0);
    harness.app.RunFrames(10);
    EXPECT_EQ(Stored("lamp"), "3");
    EXPECT_EQ(Stored("freeLamp"), "0");
    EXPECT_FALSE(harness.settings.HasKey("freeLamp"));
}

TEST_F(FreeLampCountdownTest, CountsAtMostTwoLampsAndNoneForAnEmptyCount) {
    struct Case {
        int count;
        const char* lamps;
        const char* freeLamps;
    };
    // With a count of 0, timers that run out pay nothing and lamp stays 1. With 3, the two timers
    // pay one lamp each: lamp 1 + 2 = 3, freeLamp 3 - 2 = 1.
    const Case cases[] = {{0, "1", "0"}, {3, "3", "1"}};
    for (const Case& countdown : cases) {
        SCOPED_TRACE(countdown.count);
        // The cases share the fixture's harness, so the balance is set back to 1 before each.
        harness.Await(manager->SetDatabaseEntryAsync("lamp", 1));
        LampsOnTheirWay(countdown.count);
        manager->StartTimer();
        harness.app.Advance(150.0);
        ASSERT_TRUE(
            harness.RunUntil([this, &countdown] { return Stored("freeLamp") == countdown.freeLamps; }));
        // For the count of 0 the wait above ends at once, since freeLamp is 0 from the start; this
        // stretch is what shows that no late payment comes.
        harness.app.Advance(300.0);
        harness.app.RunFrames(10);
        EXPECT_EQ(Stored("lamp"), countdown.lamps);
        EXPECT_EQ(Stored("freeLamp"), countdown.freeLamps);
    }
}

} // namespace
} // namespace varmo
