/*
 * Turns a callback sign-in into a task by letting the provider's answer and a timer compete for
 * one completion source; whichever comes first settles the task.
 */
#include "platform/signin/ProviderSignIn.h"

#include "engine/async/Awaitables.h"
#include "engine/async/CompletionSource.h"
#include "platform/signin/ProviderSignInError.h"

#include <fmt/format.h>
#include <string>

namespace platform {

namespace {

// Takes its arguments by value, because the coroutine resumes after the caller's temporary message
// is gone.
engine::Task<> FailAfter(engine::CompletionSource<ProviderIdentity> completion, double seconds,
                         std::string message) {
    co_await engine::DelayUnscaled(seconds);
    completion.TrySetException(std::make_exception_ptr(ProviderSignInError(message)));
}

} // namespace

engine::Task<ProviderIdentity> ProviderSignIn::SignInAsync(bool silent, double timeoutSeconds) {
    engine::CompletionSource<ProviderIdentity> completion;
    SignIn(silent, [completion](const ProviderSignInResult& result) mutable {
        if (result.success) {
            completion.TrySetResult(result.identity);
        } else {
            completion.TrySetException(std::make_exception_ptr(ProviderSignInError(result.message)));
        }
    });
    // Not awaited, so the timer runs beside the sign-in; after an earlier answer its
    // TrySetException changes nothing.
    FailAfter(completion, timeoutSeconds,
              fmt::format("the {0} sign-in did not answer within {1} s", SignInProviderName(Provider()),
                          timeoutSeconds));
    co_return co_await completion.GetTask();
}

} // namespace platform
