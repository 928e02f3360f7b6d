/*
 * Checks how a link's text is split into named values and when it is refused. Parse does not throw
 * for bad text: the status tells Found from Error, and a refused link has no values.
 */
#include "platform/analytics/DeepLink.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DeepLinkTest, ParsesQueryValues) {
    struct Case {
        const char* url;
        UrlQuery::Parameters values;
    };
    // The rows fix the finer rules: %2F and + are decoded, the first of two equal names wins, a
    // name without = gets an empty value, an empty piece between two & is skipped, text after # is
    // ignored, and broken escapes such as %zz stay as written.
    const Case cases[] = {
        {"varmo://invite?channel=referral&campaign=abc123&media_source=af_app_invites",
         {{"channel", "referral"}, {"campaign", "abc123"}, {"media_source", "af_app_invites"}}},
        {"https://varmo.example/open?campaign=a%2Fb%20c+d&x=%D0%9F", {{"campaign", "a/b c d"}, {"x", "П"}}},
        {"varmo://invite?campaign=first&campaign=second", {{"campaign", "first"}}},
        {"varmo://invite?flag&empty=&=nameless", {{"flag", ""}, {"empty", ""}, {"", "nameless"}}},
        {"varmo://invite?a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
        {"varmo://invite?campaign=abc#campaign=fragment", {{"campaign", "abc"}}},
        {"varmo://invite?bad=%zz%4", {{"bad", "%zz%4"}}},
        {"varmo://invite", {}},
        {"varmo://invite?", {}},
    };
    for (const Case& expected : cases) {
        DeepLink link = DeepLink::Parse(expected.url);
        EXPECT_EQ(link.Status(), DeepLinkStatus::Found) << expected.url;
        EXPECT_FALSE(link.IsDeferred());
        EXPECT_EQ(link.Url(), expected.url);
        EXPECT_EQ(link.Values(), expected.values) << expected.url;
    }
}

TEST(DeepLinkTest, TextThatIsNotAnAddressIsAnError) {
    // A scheme must be present and start with a letter, and a space is refused anywhere, even
    // inside a value.
    for (const char* url : {"", "no scheme here", "?campaign=abc", "1varmo://invite", "://invite",
                            "va rmo://x", "varmo://invite?campaign=a b"}) {
        DeepLink link = DeepLink::Parse(url);
        EXPECT_EQ(link.Status(), DeepLinkStatus::Error) << url;
        EXPECT_TRUE(link.Values().empty()) << url;
    }
}

TEST(DeepLinkTest, ValueLooksUpByExactName) {
    DeepLink link = DeepLink::Parse("varmo://invite?media_source=af_app_invites&campaign=abc");

    EXPECT_EQ(link.Value("campaign"), "abc");
    // A missing name gives nullopt, which differs from the empty value of a name that is present.
    EXPECT_EQ(link.Value("Campaign"), std::nullopt);
    EXPECT_EQ(link.Value("channel"), std::nullopt);
}

} // namespace
} // namespace platform
