#pragma once

#include "engine/async/MainThreadQueue.h"
#include "platform/settings/SettingsStore.h"
#include "platform/signin/ProviderSignIn.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

// A provider sign-in without a network: it answers with the identity stored in the provider's setting,
// a JSON object {"user_id": ..., "token": ..., "display_name": ..., "email": ...} whose user id and token
// must not be empty, or fails with a message naming the setting when none is usable. The setting is read at
// each sign-in, so a test or a developer can change the account between sign-ins.
class SettingsProviderSignIn : public ProviderSignIn {
public:
    // "signin_social_network", "signin_games_platform", "signin_platform_account".
    static std::string_view SettingKey(SignInProvider provider);

    SettingsProviderSignIn(
        SignInProvider provider, const SettingsStore& settings,
        std::shared_ptr<engine::MainThreadQueue> mainThread = engine::MainThreadQueue::Current());

    SignInProvider Provider() const override { return _provider; }
    void SignIn(bool silent, Callback callback) override;
    void SignOut() override { _current.reset(); }
    std::optional<ProviderIdentity> CurrentIdentity() const override { return _current; }

private:
    ProviderSignInResult ReadConfiguredIdentity() const;

    SignInProvider _provider;
    const SettingsStore& _settings;
    std::shared_ptr<engine::MainThreadQueue> _mainThread;
    std::optional<ProviderIdentity> _current;
};

} // namespace platform
