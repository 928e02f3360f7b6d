#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "platform/signin/ProviderIdentity.h"
#include "platform/signin/SignInProvider.h"

#include <functional>
#include <optional>

namespace platform {

// A provider's sign-in as its service offers it: a call that answers later through a callback (or never,
// when the service hangs). SignInAsync turns that callback into a task that also ends when no answer came
// in time. Main thread only.
class ProviderSignIn : public engine::AsyncOwner {
public:
    using Callback = std::function<void(const ProviderSignInResult& result)>;

    static constexpr double DefaultTimeoutSeconds = 30.0;

    virtual ~ProviderSignIn() = default;

    virtual SignInProvider Provider() const = 0;
    // Starts a sign-in, without asking the reader when silent. The callback runs on the main thread after
    // this call has returned.
    virtual void SignIn(bool silent, Callback callback) = 0;
    virtual void SignOut() = 0;
    // The identity of the last successful sign-in, until sign-out.
    virtual std::optional<ProviderIdentity> CurrentIdentity() const = 0;

    // The identity, or ProviderSignInError when the provider fails or gives no answer within the time-out
    // (real time, so a paused game does not stretch it). A late answer is ignored.
    engine::Task<ProviderIdentity> SignInAsync(bool silent, double timeoutSeconds = DefaultTimeoutSeconds);
};

} // namespace platform
