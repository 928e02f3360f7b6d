/*
 * Checks a sign-in provider that takes its identity from a JSON text in the settings store. A test
 * stores the text under the key for the provider, signs in through either the task or the callback
 * form, and compares the identity or the error message. Successful sign-ins are remembered until
 * SignOut; failed ones leave no identity behind.
 */
#include "platform/signin/SettingsProviderSignIn.h"

#include "engine/core/Application.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/signin/ProviderSignInError.h"
#include "platform/support/AwaitTask.h"

#include <gtest/gtest.h>
#include <optional>

namespace platform {
namespace {

using testing::AwaitTask;

// The providers that the first test walks through; one that is missing here goes unchecked there.
constexpr SignInProvider providers[] = {SignInProvider::SocialNetwork, SignInProvider::GamesPlatform,
                                        SignInProvider::PlatformAccount};

class SettingsProviderSignInTest : public ::testing::Test {
protected:
    engine::Application app;
    // A fixture member, so it outlives the providers that the tests create as locals around it.
    MemorySettingsStore settings;
};

TEST_F(SettingsProviderSignInTest, ConfiguredProviderAnswersWithItsIdentity) {
    for (SignInProvider provider : providers) {
        // Stored before the provider is built, so the test holds whether the text is read at
        // construction or at sign-in.
        settings.SetString(
            SettingsProviderSignIn::SettingKey(provider),
            R"({"user_id": "p-1", "token": "token-1", "display_name": "Ada", "email": "ada@mail.example"})");
        SettingsProviderSignIn signIn(provider, settings);

        ProviderIdentity identity = AwaitTask(app, signIn.SignInAsync(false));

        EXPECT_EQ(identity.userId, "p-1");
        EXPECT_EQ(identity.token, "token-1");
        EXPECT_EQ(identity.displayName, "Ada");
        EXPECT_EQ(identity.email, "ada@mail.example");
        // Stops the test before the next line would dereference an empty optional.
        ASSERT_TRUE(signIn.CurrentIdentity());
        EXPECT_EQ(signIn.CurrentIdentity()->token, "token-1");
        signIn.SignOut();
        // Signing out forgets the identity even though the setting is still stored.
        EXPECT_FALSE(signIn.CurrentIdentity());
    }
}

TEST_F(SettingsProviderSignInTest, CallbackAnswersAfterTheCallReturns) {
    // Leaves out the display name and the e-mail, which a sign-in can do without.
    settings.SetString(SettingsProviderSignIn::SettingKey(SignInProvider::GamesPlatform),
                       R"({"user_id": "p-1", "token": "code-1"})");
    SettingsProviderSignIn signIn(SignInProvider::GamesPlatform, settings);
    std::optional<ProviderSignInResult> answer;

    signIn.SignIn(true, [&](const ProviderSignInResult& result) { answer = result; });
    // The callback must not run inside SignIn itself; it takes a frame of the application to
    // deliver the answer.
    EXPECT_FALSE(answer);
    app.RunFrames(1);

    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->success);
    EXPECT_EQ(answer->identity.token, "code-1");
}

TEST_F(SettingsProviderSignInTest, UnusableSettingFailsWithAMessageNamingIt) {
    struct Case {
        // No value means that the key is not stored at all.
        std::optional<std::string> stored;
        std::string reason;
    };
    // The array is valid JSON but not an object, and a numeric "user_id" gets the same message as
    // a missing one.
    const Case cases[] = {
        {std::nullopt, "is not configured"},
        {"", "is not configured"},
        {"not json", "is not a JSON object"},
        {R"(["p-1"])", "is not a JSON object"},
        {R"({"user_id": "p-1"})", "needs a \"user_id\" and a \"token\""},
        {R"({"token": "t"})", "needs a \"user_id\" and a \"token\""},
        {R"({"user_id": 7, "token": "t"})", "needs a \"user_id\" and a \"token\""},
    };
    std::string key(SettingsProviderSignIn::SettingKey(SignInProvider::SocialNetwork));
    for (const Case& expected : cases) {
        // Clears the text of the case before, so the order of the table does not matter.
        settings.DeleteKey(key);
        if (expected.stored) {
            settings.SetString(key, *expected.stored);
        }
        SettingsProviderSignIn signIn(SignInProvider::SocialNetwork, settings);
        try {
            AwaitTask(app, signIn.SignInAsync(false));
            // Reached only when the sign-in did not throw, which is the failure here.
            ADD_FAILURE() << "signed in with " << expected.stored.value_or("nothing");
        } catch (const ProviderSignInError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(expected.reason), std::string::npos) << message;
            // The message must name both the setting and the provider, so that a reader knows
            // which text to correct.
            EXPECT_NE(message.find(key), std::string::npos) << message;
            EXPECT_NE(message.find("social network"), std::string::npos) << message;
        }
        EXPECT_FALSE(signIn.CurrentIdentity());
    }
}

} // namespace
} // namespace platform
