/*
 * Answers a sign-in from a JSON text in the settings store. SignIn has ReadConfiguredIdentity
 * parse and check the text, remembers the identity on success, and posts the result to the
 * main-thread queue. Problems with the stored text travel as a message in the result, not as
 * exceptions.
 */
#include "platform/signin/SettingsProviderSignIn.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

// A missing member and one of another type both give an empty text, so "user_id": 42 is later
// refused just like an absent user id.
std::string TextMember(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

std::string_view SettingsProviderSignIn::SettingKey(SignInProvider provider) {
    switch (provider) {
    case SignInProvider::SocialNetwork:
        return "signin_social_network";
    case SignInProvider::GamesPlatform:
        return "signin_games_platform";
    case SignInProvider::PlatformAccount:
        return "signin_platform_account";
    }
    // Reached only by a value outside the enumerators.
    return "signin_social_network";
}

SettingsProviderSignIn::SettingsProviderSignIn(SignInProvider provider, const SettingsStore& settings,
                                               std::shared_ptr<engine::MainThreadQueue> mainThread)
    : _provider(provider), _settings(settings), _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error("a provider sign-in needs the main-thread queue of a running application");
    }
}

// A failed attempt leaves _current as it was, so an earlier identity remains until SignOut.
void SettingsProviderSignIn::SignIn(bool, Callback callback) {
    ProviderSignInResult result = ReadConfiguredIdentity();
    if (result.success) {
        _current = result.identity;
    }
    // Posting keeps the callback from running inside this call. The lambda owns the callback and
    // the result and does not capture this object.
    _mainThread->Post([callback = std::move(callback), result = std::move(result)] { callback(result); });
}

ProviderSignInResult SettingsProviderSignIn::ReadConfiguredIdentity() const {
    std::string_view key = SettingKey(_provider);
    std::string_view name = SignInProviderName(_provider);
    ProviderSignInResult result;
    std::string text = _settings.GetString(key);
    if (text.empty()) {
        result.message =
            fmt::format("{0} sign-in is not configured: no identity in the setting \"{1}\"", name, key);
        return result;
    }
    // With exceptions switched off, malformed text gives a discarded value, which the is_object
    // check rejects too.
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object()) {
        result.message = fmt::format("{0} sign-in: the setting \"{1}\" is not a JSON object", name, key);
        return result;
    }
    // The order must match the fields of ProviderIdentity; all four are strings, so a swap would
    // still compile.
    result.identity = {TextMember(stored, "user_id"), TextMember(stored, "display_name"),
                       TextMember(stored, "email"), TextMember(stored, "token")};
    if (result.identity.userId.empty() || result.identity.token.empty()) {
        result.message =
            fmt::format("{0} sign-in: the setting \"{1}\" needs a \"user_id\" and a \"token\"", name, key);
        return result;
    }
    result.success = true;
    return result;
}

} // namespace platform
