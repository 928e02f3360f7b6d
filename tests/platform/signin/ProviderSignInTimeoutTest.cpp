/*
 * Tests how a callback-based sign-in becomes a task with a time limit, using a provider that
 * stores its callback instead of answering. A test starts SignInAsync, then calls the stored
 * callback, moves the application's time forward or destroys the provider, and checks whether the
 * task ended with an identity, a failure or a cancellation.
 */
#include "engine/core/Application.h"
#include "platform/signin/ProviderSignIn.h"
#include "platform/signin/ProviderSignInError.h"

#include <gtest/gtest.h>
#include <memory>

namespace platform {
namespace {

// A provider whose service keeps the callback and answers only when the test says so, or never.
class HangingSignIn : public ProviderSignIn {
public:
    SignInProvider Provider() const override { return SignInProvider::GamesPlatform; }
    // Holds one callback at a time; a second sign-in replaces the first one's.
    void SignIn(bool, Callback callback) override { pending = std::move(callback); }
    void SignOut() override {}
    std::optional<ProviderIdentity> CurrentIdentity() const override { return std::nullopt; }

    Callback pending;
};

std::string FailureOf(const engine::Task<ProviderIdentity>& task) {
    try {
        task.Result();
    } catch (const ProviderSignInError& error) {
        return error.what();
    }
    return "";
}

class ProviderSignInTimeoutTest : public ::testing::Test {
protected:
    engine::Application app;
    HangingSignIn provider;
};

TEST_F(ProviderSignInTimeoutTest, ProviderThatNeverAnswersFailsAfterTheTimeout) {
    engine::Task<ProviderIdentity> signIn = provider.SignInAsync(false, 0.5);

    // 0.45 s is just under the 0.5 s limit; the next 0.1 s brings the total to 0.55 s and past it.
    app.Advance(0.45);
    EXPECT_FALSE(signIn.IsCompleted());
    app.Advance(0.1);

    ASSERT_TRUE(signIn.IsFaulted());
    EXPECT_NE(FailureOf(signIn).find("games platform sign-in did not answer within 0.5 s"), std::string::npos)
        << FailureOf(signIn);
}

TEST_F(ProviderSignInTimeoutTest, AnswerBeforeTheTimeoutStandsAndALateOneIsIgnored) {
    engine::Task<ProviderIdentity> answered = provider.SignInAsync(true, 0.5);
    provider.pending({true, {"p-1", "", "", "code"}, ""});
    // Runs well past the 0.5 s limit, which must not overturn the answer already given.
    app.Advance(1.0);
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result().token, "code");

    engine::Task<ProviderIdentity> late = provider.SignInAsync(true, 0.5);
    app.Advance(0.6);
    // The task failed at 0.5 s, so this success must leave its error in place.
    provider.pending({true, {"p-1", "", "", "late code"}, ""});
    app.RunFrames(2);
    EXPECT_NE(FailureOf(late).find("did not answer"), std::string::npos);
}

TEST_F(ProviderSignInTimeoutTest, FailureAnswerCarriesTheProvidersMessage) {
    engine::Task<ProviderIdentity> signIn = provider.SignInAsync(false, 0.5);
    provider.pending({false, {}, "the reader cancelled"});
    app.RunFrames(1);

    EXPECT_EQ(FailureOf(signIn), "the reader cancelled");
}

TEST_F(ProviderSignInTimeoutTest, DestroyedProviderNeverResumesItsSignIn) {
    auto doomed = std::make_unique<HangingSignIn>();
    engine::Task<ProviderIdentity> signIn = doomed->SignInAsync(false, 0.5);
    // Copied out because the stored callback dies with its provider, while a real service could
    // still call its own copy.
    ProviderSignIn::Callback callback = doomed->pending;

    doomed.reset();
    callback({true, {"p-1", "", "", "code"}, ""});
    app.Advance(1.0);

    EXPECT_TRUE(signIn.IsCancelled());
}

} // namespace
} // namespace platform
