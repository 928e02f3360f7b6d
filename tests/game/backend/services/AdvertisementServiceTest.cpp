/*
 * Drives AdvertisementService against a scripted mediation service and a simulated clock, so a
 * test decides when an ad appears, closes or fails and then looks at what the caller was told.
 * Start builds the service and lets time pass so that its first ads are cached. A test then queues
 * a script for the coming show, calls ShowAd and advances the application. Results arrive through
 * tasks, while consent answers and load notices arrive through static events that outlive a single
 * service. Analytics, settings, the log and the frame rate are all read from the shared harness.
 */
#include "game/backend/services/AdvertisementService.h"

#include "game/support/BackendHarness.h"
#include "platform/ads/SimulatedAdMediation.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace varmo {
namespace {

using platform::AdKind;
using Script = platform::SimulatedAdMediation::ShowScript;
using Outcome = Script::Outcome;

class AdvertisementServiceTest : public ::testing::Test {
protected:
    // The two events are static, and tests subscribe lambdas that hold references to their own
    // local variables. Without the clearing, the next test would call into variables that are
    // gone. The service is reset first, so whatever it still does with the events while it is
    // destroyed happens before they are emptied.
    ~AdvertisementServiceTest() override {
        service.reset();
        AdvertisementService::OnAdsTryToLoad.Clear();
        AdvertisementService::OnConsentInfoUpdate.Clear();
    }

    // Creates the service on an Android device and lets the initialisation cache one ad of each kind.
    void Start(platform::PlatformKind platformKind = platform::PlatformKind::Android) {
        // The last argument supplies the current book and chapter, "amber" and "2", which the
        // tests expect to find again in the analytics values.
        service = std::make_unique<AdvertisementService>(
            AdvertisementService::Services{mediation, bench.errorService, bench.analytics, bench.settings,
                                           platform::AppInfo{"com.varmo.test", "1.0.0", platformKind, false},
                                           [] { return std::pair<std::string, std::string>("amber", "2"); }});
        // Loading takes simulated time, so a show requested before this step would find nothing
        // cached.
        bench.app.Advance(1.0);
    }
    // Counts book views only, so clicks and other analytics events in the same record do not
    // disturb the expectation.
    int Views() const {
        int views = 0;
        for (const auto& sent : bench.analytics.sent) {
            views += sent.type == AnalyticEventType::AdViewBook ? 1 : 0;
        }
        return views;
    }

    test::BackendHarness bench;
    // Built from the harness settings and handed on to the service, so it has to stay between the
    // two: members are created in this order and destroyed in reverse.
    platform::SimulatedAdMediation mediation{bench.settings};
    std::unique_ptr<AdvertisementService> service;
};

struct ShowCase {
    std::string name;
    AdvertisementType type;
    std::string label;
    // Whether loads of the rewarded video and the interstitial deliver an ad.
    bool fill;
    // The first number is the time until the ad is on screen, empty if it never gets there. The
    // second is the time of the outcome, and both count from the request: with 5.0 and 40.0 the
    // result comes at 40, not 45. The last flag makes the player click.
    Script script;
    // When the caller has its result, and which.
    double resultAfter;
    AdsShowResult result;
    bool viewSent;
};

void PrintTo(const ShowCase& value, std::ostream* os) {
    *os << value.name;
}

class ShowTable : public AdvertisementServiceTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTable, TheCallerGetsTheFirstResultOnceAndTheFrameRateComesBack) {
    const ShowCase& expected = GetParam();
    // Set before Start, because Start already triggers the loads that these flags decide.
    mediation.Script(AdKind::RewardedVideo).fill = expected.fill;
    mediation.Script(AdKind::Interstitial).fill = expected.fill;
    Start();
    mediation.QueueShow(expected.script);
    // Gives the show a known rate to restore, which is checked after the result.
    bench.app.SetTargetFrameRate(60);

    const engine::Task<AdsShowResult> show = service->ShowAd(expected.type, expected.label);
    // Brackets the moment of the result. For 10.0 the task must be open at 9.9 and complete at
    // 10.1. A case with 0.0 skips this block, as its result may be there at once and the lowered
    // frame rate might never be seen.
    if (expected.resultAfter > 0.1) {
        EXPECT_EQ(bench.app.TargetFrameRate(), AdvertisementService::AdFrameRate);
        bench.app.Advance(expected.resultAfter - 0.1);
        EXPECT_FALSE(show.IsCompleted()) << "a result came before " << expected.resultAfter << " s";
    }
    bench.app.Advance(0.2);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_EQ(show.Result(), expected.result);
    EXPECT_EQ(bench.app.TargetFrameRate(), 60);
    EXPECT_EQ(Views(), expected.viewSent ? 1 : 0);
    if (expected.viewSent) {
        // The order is label, book, chapter.
        EXPECT_EQ(bench.analytics.sent.back().values,
                  (std::vector<std::string>{expected.label, "amber", "2"}));
    }
    // The show is over and its kind cached again: the next one plays.
    if (expected.fill) {
        // Leaves time for the replacement ad to load. A case without fill is left out, since
        // nothing could be cached for its next show.
        bench.app.Advance(30.0);
        mediation.QueueShow(Script{0.2, 1.0, Outcome::WatchedToEnd, false});
        const engine::Task<AdsShowResult> next = service->ShowAd(expected.type, expected.label);
        bench.app.Advance(2.0);
        EXPECT_EQ(next.Result(), AdsShowResult::Finished);
    }
}

// The pair around the seven second limit belongs together. NeverShown has an outcome scripted at
// 60, but the caller is released with Failed at 7 because no ad appeared.
// ShownLateClosedAfterForty appears at 5, inside the limit, and from then on the wait runs to the
// close at 40. An ad closed early still counts as a view, whereas a show that fails, or one with
// the label "crystal", sends none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowTable,
    ::testing::Values(
        ShowCase{"FinishedThenClosed", AdvertisementType::Rewarded, "double", true,
                 Script{0.2, 10.0, Outcome::WatchedToEnd, false}, 10.0, AdsShowResult::Finished, true},
        ShowCase{"ClosedEarlyOnly", AdvertisementType::Rewarded, "double", true,
                 Script{0.2, 3.0, Outcome::ClosedEarly, false}, 3.0, AdsShowResult::Skipped, true},
        ShowCase{"NothingLoaded", AdvertisementType::Rewarded, "double", false, Script{}, 0.0,
                 AdsShowResult::Failed, false},
        ShowCase{"ShownLateClosedAfterForty", AdvertisementType::Interstitial, "double", true,
                 Script{5.0, 40.0, Outcome::WatchedToEnd, false}, 40.0, AdsShowResult::Finished, true},
        ShowCase{"NeverShown", AdvertisementType::Rewarded, "double", true,
                 Script{std::nullopt, 60.0, Outcome::WatchedToEnd, false}, 7.0, AdsShowResult::Failed, false},
        ShowCase{"CrystalLabelSendsNoView", AdvertisementType::Rewarded, "crystal", true,
                 Script{0.2, 10.0, Outcome::WatchedToEnd, false}, 10.0, AdsShowResult::Finished, false},
        ShowCase{"ShowFailedIsReported", AdvertisementType::Rewarded, "double", true,
                 Script{std::nullopt, 1.0, Outcome::ShowFailed, false}, 1.0, AdsShowResult::Failed, false}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(AdvertisementServiceTest, TheStartIsInitialisedOnceWithTheKeyOfTheSettingsAndCachesEachKind) {
    // Has to be stored before Start, as the service takes its key from the settings while it
    // initialises.
    bench.settings.SetString(AdvertisementService::AndroidAppKeySetting, std::string(48, 'a'));
    Start();
    EXPECT_EQ(mediation.AppKey(), std::string(48, 'a'));
    EXPECT_FALSE(mediation.Testing());
    EXPECT_FALSE(mediation.UsesSafeArea());
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo, AdKind::Banner}) {
        // With automatic caching off, the loads come from the service's own requests. A count of
        // one per kind shows that initialisation did not ask twice.
        EXPECT_FALSE(mediation.AutoCache(kind));
        EXPECT_TRUE(mediation.IsLoaded(kind));
        EXPECT_EQ(mediation.CacheRequests(kind), 1);
    }
    EXPECT_FALSE(bench.log.Contains(std::string(48, 'a'))) << "the application key was logged";
}

TEST_F(AdvertisementServiceTest, AnotherPlatformHasNoKeyAndNoFrameRateDrop) {
    // A key is stored under the Android setting on purpose: the empty key expected below then
    // proves that the platform decides, not a missing setting.
    bench.settings.SetString(AdvertisementService::AndroidAppKeySetting, "key");
    Start(platform::PlatformKind::Linux);
    EXPECT_EQ(mediation.AppKey(), "");
    mediation.QueueShow(Script{0.2, 5.0, Outcome::WatchedToEnd, false});
    const engine::Task<AdsShowResult> show = service->ShowAd(AdvertisementType::Rewarded, "double");
    // The show is pending here, which on Android would have lowered the rate.
    EXPECT_EQ(bench.app.TargetFrameRate(), 60);
    bench.app.Advance(6.0);
    EXPECT_EQ(show.Result(), AdsShowResult::Finished);
}

TEST_F(AdvertisementServiceTest, ASecondShowWhileOneIsPendingFailsAtOnceAndLeavesTheFirstAlone) {
    Start();
    mediation.QueueShow(Script{0.2, 5.0, Outcome::WatchedToEnd, false});
    const engine::Task<AdsShowResult> first = service->ShowAd(AdvertisementType::Rewarded, "double");
    const engine::Task<AdsShowResult> second = service->ShowAd(AdvertisementType::Interstitial, "double");
    // One frame is enough for the refusal, so the second caller does not wait for the first ad to
    // close.
    bench.app.RunFrames(1);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), AdsShowResult::Failed);
    // The refusal happens before the mediation service is asked. Otherwise a second ad could open
    // over the first.
    EXPECT_EQ(mediation.ShowRequests(AdKind::Interstitial), 0);
    bench.app.Advance(6.0);
    EXPECT_EQ(first.Result(), AdsShowResult::Finished);
}

TEST_F(AdvertisementServiceTest, LoadFailuresAndExpiriesEndOnlyAPendingShowOfTheirKindThatHasNotStarted) {
    Start();
    // Changed after Start, so the interstitial cached there is not affected, only later loads.
    mediation.Script(AdKind::Interstitial).fill = false;
    // On screen at 1.0 and closed at 5.0, which leaves room to send one callback before the start
    // and one after it.
    mediation.QueueShow(Script{1.0, 5.0, Outcome::WatchedToEnd, false});
    const engine::Task<AdsShowResult> show = service->ShowAd(AdvertisementType::Rewarded, "double");
    // An interstitial load that fails says nothing about the rewarded video on its way.
    service->OnInterstitialFailedToLoad();
    bench.app.Advance(2.0);
    EXPECT_FALSE(show.IsCompleted());
    // Once the video is on screen, an expiry of the next cached one does not cut it short.
    service->OnRewardedVideoExpired();
    // A wrongly applied result needs a moment to reach the task, so the check waits two frames.
    bench.app.RunFrames(2);
    EXPECT_FALSE(show.IsCompleted());
    bench.app.Advance(4.0);
    EXPECT_EQ(show.Result(), AdsShowResult::Finished);

    // With the start put off to 3.0, the failure below arrives while the video is still awaited.
    // The same kind of callback then ends the show within two frames.
    mediation.QueueShow(Script{3.0, 5.0, Outcome::WatchedToEnd, false});
    bench.app.Advance(1.0);
    const engine::Task<AdsShowResult> waiting = service->ShowAd(AdvertisementType::Rewarded, "double");
    service->OnRewardedVideoFailedToLoad();
    bench.app.RunFrames(2);
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), AdsShowResult::Failed);
}

TEST_F(AdvertisementServiceTest, ShowAdWithBannerShowsTheInterstitialAndLoadAdWithBannerCachesABanner) {
    Start();
    mediation.Expire(AdKind::Banner);
    service->LoadAd(AdvertisementType::Banner);
    // The start made the first request, so two means exactly one more.
    EXPECT_EQ(mediation.CacheRequests(AdKind::Banner), 2);
    // The cast passes a bare number as the type, and it must not be treated as a banner.
    service->LoadAd(static_cast<AdvertisementType>(3));
    EXPECT_EQ(mediation.CacheRequests(AdKind::Banner), 2);
    mediation.QueueShow(Script{0.2, 2.0, Outcome::WatchedToEnd, false});
    const engine::Task<AdsShowResult> show = service->ShowAd(AdvertisementType::Banner, "double");
    bench.app.Advance(3.0);
    EXPECT_EQ(mediation.ShowRequests(AdKind::Interstitial), 1);
    EXPECT_EQ(show.Result(), AdsShowResult::Finished);
}

TEST_F(AdvertisementServiceTest, ClicksAreCountedWithTheLabelOfTheShow) {
    Start();
    mediation.QueueShow(Script{0.2, 2.0, Outcome::WatchedToEnd, true});
    const engine::Task<AdsShowResult> crystal = service->ShowAd(AdvertisementType::Rewarded, "crystal");
    // Goes past the close at 2.0. A second ShowAd before that would be refused as pending.
    bench.app.Advance(3.0);
    mediation.QueueShow(Script{0.2, 2.0, Outcome::WatchedToEnd, true});
    const engine::Task<AdsShowResult> booster = service->ShowAd(AdvertisementType::Rewarded, "booster");
    bench.app.Advance(3.0);

    std::vector<std::vector<std::string>> clicks;
    for (const auto& sent : bench.analytics.sent) {
        if (sent.type == AnalyticEventType::AdClickBook) {
            clicks.push_back(sent.values);
        }
    }
    // For the label "crystal" the label also takes the place of the book and the chapter is "0".
    // Other labels, such as "booster", carry the book and chapter given in Start.
    EXPECT_EQ(clicks, (std::vector<std::vector<std::string>>{{"crystal", "crystal", "0"},
                                                             {"booster", "amber", "2"}}));
}

TEST_F(AdvertisementServiceTest, EachConsentRequestAnswersOnceHoweverOftenItWasAsked) {
    Start();
    std::vector<bool> answers;
    AdvertisementService::OnConsentInfoUpdate.Subscribe(
        [&answers](bool succeeded) { answers.push_back(succeeded); });
    service->ShowPrivacyOptionsHandler();
    // The answer comes frames later, so each request is answered before the next is made. If every
    // request added another listener, the three would give 1 + 2 + 3 = 6 answers instead of three.
    bench.app.RunFrames(2);
    service->ShowPrivacyOptionsHandler();
    bench.app.RunFrames(2);
    mediation.consentSucceeds = false;
    service->ShowPrivacyOptionsHandler();
    bench.app.RunFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(mediation.LastConsentRequest().sdkName, mediation.SdkName());
    EXPECT_FALSE(mediation.LastConsentRequest().tagForUnderAgeOfConsent);
}

TEST_F(AdvertisementServiceTest, AServiceThatWentIsNoLongerHeardAndItsSuccessorIs) {
    Start();
    int loads = 0;
    AdvertisementService::OnAdsTryToLoad.Subscribe([&loads] { ++loads; });
    mediation.Expire(AdKind::RewardedVideo);
    service.reset();
    // Asks the mediation service directly, since no advertisement service is left to do it. The
    // static event still has its subscriber, so a callback left behind by the old service would
    // raise the count.
    mediation.Cache(AdKind::RewardedVideo);
    bench.app.Advance(1.0);
    EXPECT_EQ(loads, 0) << "the mediation service still reported to the service that went";

    Start();
    // Requested before anyone subscribes, which works because the answer is raised in a later
    // frame.
    service->ShowPrivacyOptionsHandler();
    std::vector<bool> answers;
    AdvertisementService::OnConsentInfoUpdate.Subscribe(
        [&answers](bool succeeded) { answers.push_back(succeeded); });
    bench.app.RunFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    mediation.Expire(AdKind::RewardedVideo);
    bench.app.Advance(1.0);
    // The count runs from the first subscription, so it also shows that the second start added
    // nothing. Two would mean that both services had heard the load.
    EXPECT_EQ(loads, 1) << "the new service should hear the load that replaces the expired video, once";
}

} // namespace
} // namespace varmo
