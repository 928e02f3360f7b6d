/*
 * Checks invite links and deep links in the local attribution service. Answers never come inside
 * the call: they are delivered on a later frame, so tests look before and after RunFrames. Deep
 * links also wait for Start, and the listener then hears the opened link or, without one, a
 * NotFound report.
 */
#include "platform/analytics/LocalAttributionService.h"

#include "engine/core/Application.h"
#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace platform {
namespace {

class LocalAttributionServiceTest : public ::testing::Test {
protected:
    // One of the two callbacks fills its field, so an empty optional means that this answer has
    // not come.
    void GenerateLink(std::string_view channel, std::string_view campaign) {
        attribution.GenerateInviteLink(
            channel, campaign, [this](const std::string& link) { generated = link; },
            [this](const std::string& error) { failed = error; });
    }
    void Listen() {
        attribution.SetDeepLinkListener([this](const DeepLink& link) { heard.push_back(link); });
    }

    engine::Application app;
    MemorySettingsStore settings;
    // Built on the settings above, so it is declared after them.
    LocalAttributionService attribution{settings, "install-1"};
    std::optional<std::string> generated;
    std::optional<std::string> failed;
    std::vector<DeepLink> heard;
};

TEST_F(LocalAttributionServiceTest, InviteLinkAnswersLaterWithItsParameters) {
    // The space and the slash need care in an address; parsing the finished link must give them
    // back unchanged.
    GenerateLink("referral", "user 42/x");
    EXPECT_FALSE(generated);

    app.RunFrames(1);

    ASSERT_TRUE(generated);
    EXPECT_FALSE(failed);
    DeepLink opened = DeepLink::Parse(*generated);
    EXPECT_TRUE(generated->starts_with("varmo://invite?"));
    EXPECT_EQ(opened.Values(),
              (UrlQuery::Parameters{
                  {"channel", "referral"}, {"campaign", "user 42/x"}, {"media_source", "af_app_invites"}}));
}

TEST_F(LocalAttributionServiceTest, InviteLinkBaseComesFromTheSetting) {
    // This base already has a query, so the parameters are joined to it with & and not with a
    // second question mark.
    settings.SetString(LocalAttributionService::InviteLinkBaseSettingKey, "https://varmo.example/i?lang=en");
    GenerateLink("referral", "abc");
    app.RunFrames(1);

    EXPECT_EQ(generated,
              "https://varmo.example/i?lang=en&channel=referral&campaign=abc&media_source=af_app_invites");
}

TEST_F(LocalAttributionServiceTest, InviteLinkBaseThatIsNotAnAddressFails) {
    settings.SetString(LocalAttributionService::InviteLinkBaseSettingKey, "not an address");
    GenerateLink("referral", "abc");
    // A failure waits for the next frame just as a success does.
    EXPECT_FALSE(failed);

    app.RunFrames(1);

    EXPECT_FALSE(generated);
    ASSERT_TRUE(failed);
    EXPECT_NE(failed->find("not an address"), std::string::npos);
}

TEST_F(LocalAttributionServiceTest, LinkFromTheCommandLineIsHeardOnceStarted) {
    Listen();
    // Opened before Start, the link is held back, and running a frame does not release it.
    attribution.OpenDeepLink("varmo://invite?media_source=af_app_invites&campaign=master-7");
    app.RunFrames(1);
    EXPECT_TRUE(heard.empty());

    attribution.Start();
    EXPECT_TRUE(heard.empty());
    app.RunFrames(1);

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Status(), DeepLinkStatus::Found);
    EXPECT_EQ(heard[0].Value("campaign"), "master-7");
    // Starting again must not repeat the link or add a NotFound report.
    attribution.Start();
    app.RunFrames(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(LocalAttributionServiceTest, StartWithoutALinkReportsNotFound) {
    attribution.Start();
    // The listener comes after Start but before the frame that delivers the report, which is still
    // in time.
    Listen();
    app.RunFrames(1);

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].Status(), DeepLinkStatus::NotFound);
}

TEST_F(LocalAttributionServiceTest, LinkOpenedWhileRunningIsHeard) {
    Listen();
    attribution.Start();
    app.RunFrames(1);

    attribution.OpenDeepLink("varmo://invite?campaign=later");
    app.RunFrames(1);

    // The first report comes from Start, which had no link to give; the second is the link opened
    // afterwards.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].Value("campaign"), "later");
}

} // namespace
} // namespace platform
