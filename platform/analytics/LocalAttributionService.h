#pragma once

#include "engine/async/MainThreadQueue.h"
#include "platform/analytics/AttributionService.h"
#include "platform/settings/SettingsStore.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The attribution service on one machine. Invite links are the setting InviteLinkBaseSettingKey (by default
// the program's own "varmo://invite") with the query channel, campaign and media_source; handing such a link
// back with --deeplink delivers its values to the listener, as opening it on a phone would.
class LocalAttributionService : public AttributionService {
public:
    static constexpr std::string_view InviteLinkBaseSettingKey = "invite_link_base";
    static constexpr std::string_view DefaultInviteLinkBase = "varmo://invite";
    // The media source of user invite links, which the referral program recognises.
    static constexpr std::string_view InviteMediaSource = "af_app_invites";

    LocalAttributionService(
        const SettingsStore& settings, std::string installId,
        std::shared_ptr<engine::MainThreadQueue> mainThread = engine::MainThreadQueue::Current());

    void SetDeepLinkListener(DeepLinkListener listener) override;
    void Start() override;
    void OpenDeepLink(std::string_view url) override;
    void GenerateInviteLink(std::string_view channel, std::string_view campaign, LinkCallback onGenerated,
                            LinkCallback onFailed) override;
    std::string InstallId() const override { return _installId; }

private:
    void DeliverPending();

    const SettingsStore& _settings;
    std::string _installId;
    std::shared_ptr<engine::MainThreadQueue> _mainThread;
    DeepLinkListener _listener;
    std::optional<DeepLink> _pending;
    bool _started = false;
};

} // namespace platform
