#include "game/backend/services/AnalyticController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/backend/services/DbService.h"
#include "game/support/BackendHarness.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"
#include "game/support/UserDataHarness.h"
#include "platform/analytics/RecordingAnalyticsSink.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace varmo {
namespace {

using P = platform::AnalyticsParameters;

// An attribution service that hands over deep links and answers invite-link requests when the test says.
class ScriptedAttributionService : public platform::AttributionService {
public:
    void SetDeepLinkListener(DeepLinkListener listener) override { _listener = std::move(listener); }
    void Start() override { started = true; }
    // A link that arrives before Start or without a listener is dropped, not kept for later. A
    // test that opens a link therefore also relies on the controller having done both.
    void OpenDeepLink(std::string_view url) override {
        if (started && _listener) {
            _listener(platform::DeepLink::Parse(url));
        }
    }
    void GenerateInviteLink(std::string_view channel, std::string_view campaign, LinkCallback onGenerated,
                            LinkCallback onFailed) override {
        // Nothing is answered here. The request is recorded and the callbacks wait for Answer or
        // Refuse, and a further request replaces them.
        requests.emplace_back(channel, campaign);
        _onGenerated = std::move(onGenerated);
        _onFailed = std::move(onFailed);
    }
    std::string InstallId() const override { return "install-1"; }

    // Needs an earlier GenerateInviteLink, which supplies the callback. The callback stays stored
    // after use, so it can also be called once the caller has stopped waiting.
    void Answer(const std::string& link) { _onGenerated(link); }
    void Refuse(const std::string& error) { _onFailed(error); }

    // Read by the development build test to see that the attribution service was left alone.
    bool started = false;
    std::vector<std::pair<std::string, std::string>> requests;

private:
    DeepLinkListener _listener;
    LinkCallback _onGenerated;
    LinkCallback _onFailed;
};

// Keeps the order of sending, so comparing the result checks sequence and number as well as the
// names.
std::vector<std::string> Names(const platform::RecordingAnalyticsSink& sink) {
    std::vector<std::string> names;
    for (const auto& event : sink.Events()) {
        names.push_back(event.name);
    }
    return names;
}

// Takes the last value recorded for the name. The text "(unset)" keeps a property that was never
// sent apart from one sent as empty or "0".
std::string Property(const platform::RecordingAnalyticsSink& sink, const std::string& name) {
    std::string value = "(unset)";
    for (const auto& [key, text] : sink.UserProperties()) {
        if (key == name) {
            value = text;
        }
    }
    return value;
}

// A controller in a scene over a signed-in user record ("u1"), with recording services.
class AnalyticControllerTest : public ::testing::Test, protected test::UserDataHarness {
protected:
    // Identification reads and writes the user record, so the record has to exist before a test
    // starts.
    void SetUp() override {
        bench.Await(dbService.SetupDatabaseForAuthorizedUser(LoginTypeEnum::Register, "u1"));
    }

    // The scene owns the object and the caller gets a plain reference. A second controller in the
    // same test removes itself, so its reference must not be kept over a frame.
    AnalyticController& Create(bool developmentBuild = false) {
        platform::AppInfo appInfo;
        appInfo.platform = platform::PlatformKind::Android;
        appInfo.developmentBuild = developmentBuild;
        engine::GameObject& object = engine::GameObject::Create("AnalyticController");
        return object.AddComponent<AnalyticController>(
            AnalyticController::Services{product, hosted, attributionEvents, attribution, appInfo, "Pixel"});
    }
    // Waits until identification is complete, so queued events have gone out when this returns.
    void Identify(AnalyticController& controller, const std::string& userId = "u1") {
        bench.Await(controller.SetupAnalyticForUser(userId, dbService, "ann@example.com", {}));
    }

    platform::RecordingAnalyticsSink product;
    platform::RecordingAnalyticsSink hosted;
    platform::RecordingAnalyticsSink attributionEvents;
    ScriptedAttributionService attribution;
};

TEST_F(AnalyticControllerTest, EventsBeforeIdentificationGoOutInOrderBeforeAnalyticsStart) {
    AnalyticController& controller = Create();
    // The three events are chosen for how they differ in the attribution sink: one gets a prefixed
    // name, one is not sent there at all, and one has no parameters.
    controller.SendAnalyticEvent(AnalyticEventType::NodePath, {"12", "exit"});
    controller.SendAnalyticEvent(AnalyticEventType::AdViewBook, {"interstitial", "Amber Gate", "2"});
    controller.SendAnalyticEvent(AnalyticEventType::Logout, {});
    EXPECT_TRUE(product.Events().empty());
    EXPECT_TRUE(attributionEvents.Events().empty());

    Identify(controller);

    const std::vector<std::string> analytics{"node_path", "ad_view", "logout", "analytics_start"};
    EXPECT_EQ(Names(product), analytics);
    EXPECT_EQ(Names(hosted), analytics);
    // The book view is missing here although the other two sinks have it, and "logout" keeps its
    // name without the prefix.
    EXPECT_EQ(Names(attributionEvents),
              (std::vector<std::string>{"af_node_path", "logout", "af_analytics_start"}));
    // Values are matched to parameter names by position, so the order in the call above matters:
    // "2" becomes chapter_id because it is third.
    EXPECT_EQ(product.Events()[1].parameters,
              (P{{"adrev_ad_type", "interstitial"}, {"book", "Amber Gate"}, {"chapter_id", "2"}}));
    EXPECT_EQ(attributionEvents.Events()[0].parameters, (P{{"af_node_id", "12"}, {"af_path_id", "exit"}}));
    // An event without values gets a filler pair in this sink.
    EXPECT_EQ(attributionEvents.Events()[1].parameters, (P{{"empty", "empty"}}));
    EXPECT_EQ(product.Events()[0].userId, "u1") << "queued events are sent as the identified reader";
    EXPECT_EQ(attributionEvents.Events()[2].parameters.at(0).first, "af_loading_time");
}

TEST_F(AnalyticControllerTest, AfterIdentificationEventsGoOutAtOnce) {
    AnalyticController& controller = Create();
    Identify(controller);
    controller.SendAnalyticEvent(AnalyticEventType::AdViewCrystal, {"rewarded"});
    controller.SendAnalyticEvent(AnalyticEventType::GameRate, {});

    // The crystal view goes out under the same name as a book view, "ad_view", and only its
    // parameters tell them apart. The game rating does not reach the attribution sink.
    EXPECT_EQ(Names(product), (std::vector<std::string>{"analytics_start", "ad_view", "game_rate"}));
    // No filler pair here: the product sink gets an empty list.
    EXPECT_EQ(product.Events()[2].parameters, P{});
    EXPECT_EQ(Names(attributionEvents), (std::vector<std::string>{"af_analytics_start", "af_ad_view"}));
    EXPECT_EQ(attributionEvents.Events()[1].parameters, (P{{"af_adrev_ad_type", "rewarded"}}));
    EXPECT_TRUE(bench.log.Contains("varmo - Send analytic event AdViewCrystal"));
    EXPECT_TRUE(bench.log.Contains("varmo - adrev_ad_type = rewarded"));
}

TEST_F(AnalyticControllerTest, ANewReaderIsIdentifiedByTheUserIdWhichIsWrittenBack) {
    AnalyticController& controller = Create();
    Identify(controller);

    EXPECT_EQ(controller.AnalyticId(), "u1");
    // The record had no analytics id, so the user id takes its place. The next line checks that it
    // also reached the stored data and not just the local copy.
    EXPECT_EQ(dbService.GetDbEntry("mixpanelId"), "u1");
    EXPECT_EQ(bench.memory->Stored("users/u1/data/mixpanelId"), "u1");
    EXPECT_EQ(product.UserId(), "u1");
    EXPECT_EQ(hosted.UserId(), "u1");
    EXPECT_EQ(attributionEvents.UserId(), "u1");
    EXPECT_EQ(Property(product, "Email"), "ann@example.com");
    EXPECT_EQ(Property(product, "Device"), "Pixel");
    EXPECT_EQ(Property(product, "Platform"), "Android");
    EXPECT_EQ(Property(product, "Crystal"), "0");
    EXPECT_EQ(Property(product, "Lamp"), "1");
    // This property marks a new reader, and its value comes from the simulated clock, which still
    // stands at the epoch. The test with an existing id expects it to be unset.
    EXPECT_EQ(Property(product, "Open Date"), "1970-01-01T00:00:00");
}

TEST_F(AnalyticControllerTest, AReaderWithAnotherStoredIdKeepsItAndIsNotNew) {
    // Stored before the controller identifies the reader, and different from "u1", so that
    // overwriting it with the user id would be noticed.
    bench.Await(dbService.SetDbEntryAsync("mixpanelId", "deviceAccount7"));
    AnalyticController& controller = Create();
    Identify(controller);

    EXPECT_EQ(controller.AnalyticId(), "deviceAccount7");
    EXPECT_EQ(product.UserId(), "deviceAccount7");
    EXPECT_EQ(dbService.GetDbEntry("mixpanelId"), "deviceAccount7");
    EXPECT_EQ(Property(product, "Open Date"), "(unset)");
}

TEST_F(AnalyticControllerTest, ADevelopmentBuildSendsNothingEvenAfterIdentification) {
    AnalyticController& controller = Create(true);
    // One event goes before identification and one after it, so both the queue and the direct path
    // are covered.
    controller.SendAnalyticEvent(AnalyticEventType::Open, {});
    Identify(controller);
    controller.SendAnalyticEvent(AnalyticEventType::BookView, {"Amber Gate"});
    controller.SetUserProperty("Registration Date", "today");

    EXPECT_FALSE(attribution.started);
    for (const platform::RecordingAnalyticsSink* sink : {&product, &hosted, &attributionEvents}) {
        EXPECT_TRUE(sink->Events().empty());
        EXPECT_TRUE(sink->UserProperties().empty());
        EXPECT_FALSE(sink->UserId().has_value());
    }
    // Identification must not touch the user record either, otherwise a development build would
    // assign the reader an id.
    EXPECT_EQ(dbService.GetDbEntry("mixpanelId"), "");
}

TEST_F(AnalyticControllerTest, ASecondControllerDestroysItselfAndTheFirstStays) {
    AnalyticController& first = Create();
    // Gives the first controller a frame to settle in before its rival appears.
    bench.app.RunFrames(1);
    Create();
    // The second controller is gone only after this frame, so the root count is not checked
    // earlier.
    bench.app.RunFrames(1);

    EXPECT_EQ(AnalyticController::Instance(), &first);
    ASSERT_EQ(bench.app.Scenes().PersistentScene().RootCount(), 1);
}

struct InviteLinkCase {
    std::string url;
    // The campaign the controller should accept, or empty when the link is to be refused.
    std::string masterId;
};

// Makes a failed case print its link instead of the raw bytes of the structure.
void PrintTo(const InviteLinkCase& value, std::ostream* os) {
    *os << value.url;
}

class InviteDeepLink : public AnalyticControllerTest, public ::testing::WithParamInterface<InviteLinkCase> {};

TEST_P(InviteDeepLink, TakesTheCampaignOnlyWhenItIsAnotherReadersWellFormedId) {
    AnalyticController& controller = Create();
    // Comes before the link, as the controller can recognise the reader's own id only once it
    // knows it.
    Identify(controller);
    attribution.OpenDeepLink(GetParam().url);
    EXPECT_EQ(controller.MasterId(), GetParam().masterId);
}

// One character over the limit, the shortest length that has to be refused.
const std::string LongId(AnalyticController::MaximumIdLength + 1, 'a');

// Only the first link passes, and each of the others breaks one condition. The campaign is the
// reader's own id "u1", contains a slash or a space once the percent codes are decoded, is empty,
// is too long or is absent, or the media source is a different one or absent. The accepted id
// holds letters, digits, an underscore and a hyphen, so tightening the allowed characters would
// show up here.
INSTANTIATE_TEST_SUITE_P(
    Campaigns, InviteDeepLink,
    ::testing::Values(
        InviteLinkCase{"varmo://invite?channel=referral&campaign=Inviter_42-x&media_source=af_app_invites",
                       "Inviter_42-x"},
        InviteLinkCase{"varmo://invite?campaign=u1&media_source=af_app_invites", ""},
        InviteLinkCase{"varmo://invite?campaign=a%2Fb&media_source=af_app_invites", ""},
        InviteLinkCase{"varmo://invite?campaign=two%20words&media_source=af_app_invites", ""},
        InviteLinkCase{"varmo://invite?campaign=&media_source=af_app_invites", ""},
        InviteLinkCase{"varmo://invite?campaign=" + LongId + "&media_source=af_app_invites", ""},
        InviteLinkCase{"varmo://invite?campaign=Inviter42&media_source=other_source", ""},
        InviteLinkCase{"varmo://invite?campaign=Inviter42", ""},
        InviteLinkCase{"varmo://invite?media_source=af_app_invites", ""}));

TEST_F(AnalyticControllerTest, AnInviteToOneselfThatCameBeforeIdentificationIsDroppedThen) {
    bench.Await(dbService.SetDbEntryAsync("mixpanelId", "deviceAccount7"));
    AnalyticController& controller = Create();
    // The link is accepted for the moment because there is no id to compare it with yet. The check
    // is made up for during identification, against the stored analytics id and not the user id
    // "u1", which would not match.
    attribution.OpenDeepLink("varmo://invite?campaign=deviceAccount7&media_source=af_app_invites");
    EXPECT_EQ(controller.MasterId(), "deviceAccount7") << "the reader is not known yet";

    Identify(controller);
    EXPECT_EQ(controller.MasterId(), "");
}

TEST_F(AnalyticControllerTest, TheInviteLinkCarriesTheAnalyticsIdOnTheReferralChannel) {
    bench.Await(dbService.SetDbEntryAsync("mixpanelId", "deviceAccount7"));
    AnalyticController& controller = Create();
    // The controller has not been identified here, so the id in the request has to come from the
    // database passed in.
    engine::Task<std::optional<std::string>> link = controller.GenerateInviteLink(dbService);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(attribution.requests.size(), 1u);
    EXPECT_EQ(attribution.requests[0], (std::pair<std::string, std::string>{"referral", "deviceAccount7"}));

    attribution.Answer("varmo://invite?campaign=deviceAccount7");
    EXPECT_EQ(bench.Await(link), "varmo://invite?campaign=deviceAccount7");

    // A refusal ends the wait with an empty result, so callers handle it the same way as a
    // time-out.
    link = controller.GenerateInviteLink(dbService);
    attribution.Refuse("no template");
    EXPECT_EQ(bench.Await(link), std::nullopt);
}

TEST_F(AnalyticControllerTest, AnInviteLinkThatNeverComesEndsTheWaitAfterTheTimeOut) {
    AnalyticController& controller = Create();
    engine::Task<std::optional<std::string>> link = controller.GenerateInviteLink(dbService);
    // Stops one second short of the limit, and the next step ends one second past it, so the wait
    // must end inside that window.
    bench.app.Advance(AnalyticController::InviteLinkTimeoutSeconds - 1.0);
    EXPECT_FALSE(link.IsCompleted());
    bench.app.Advance(2.0);
    ASSERT_TRUE(link.IsCompleted());
    EXPECT_EQ(link.Result(), std::nullopt);

    // The stored callback still works after the time-out. Calling it must neither complete the
    // task a second time nor replace its empty result.
    attribution.Answer("varmo://late");
    EXPECT_EQ(link.Result(), std::nullopt);
}

} // namespace
} // namespace varmo
