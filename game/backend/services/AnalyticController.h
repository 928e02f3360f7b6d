#pragma once

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/backend/IAnalytics.h"
#include "game/backend/services/AnalyticsHandler.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/analytics/AttributionService.h"
#include "platform/analytics/DeepLink.h"
#include "platform/device/AppInfo.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varmo {

class DbService;

// Sends every analytics event to the product-analytics and hosted analytics services and, for the events
// the table flags, to the attribution service; events raised before the reader is identified wait in a
// queue and go out in order afterwards. It also takes the inviter of the referral program from the deep link
// the program was opened with, and asks for the reader's invite link. A long-lived scene object that
// survives scene loads: the first one is the published instance and a later copy destroys itself. Nothing is
// sent in development builds.
class AnalyticController : public engine::Behaviour, public IAnalytics {
public:
    static constexpr std::string_view MixpanelIdKey = "mixpanelId";
    static constexpr std::string_view ReferralChannel = "referral";
    static constexpr std::string_view InviteMediaSource = "af_app_invites";
    static constexpr double InviteLinkTimeoutSeconds = 30.0;
    // An inviter id is a database key of the referral nodes: letters, digits, "-" and "_", up to this long.
    static constexpr std::size_t MaximumIdLength = 128;

    // The services the controller drives; they outlive every scene.
    struct Services {
        platform::AnalyticsSink& productAnalytics;
        platform::AnalyticsSink& hostedAnalytics;
        platform::AnalyticsSink& attributionEvents;
        platform::AttributionService& attribution;
        platform::AppInfo appInfo;
        std::string deviceModel;
    };

    AnalyticController(engine::GameObject& owner, Services services);

    // The live controller; null while there is none.
    static AnalyticController* Instance();

    // Publishes the controller (or destroys a second copy), keeps it across scene loads and, outside
    // development builds, starts listening for deep links. Its object must be a root object.
    void Awake() override;

    // Sends the event, or queues it until the reader is identified; values follow the event's parameter
    // order. Throws std::invalid_argument (at once, also while queuing) for fewer values than parameters.
    void SendAnalyticEvent(AnalyticEventType type, std::vector<std::string> values) override;
    engine::Task<bool> SendAnalyticEventAsync(AnalyticEventType type,
                                              std::vector<std::string> values) override;
    // Identifies the reader with all three services under the analytics id (the entry "mixpanelId", or the
    // user id when that is empty, which marks a new reader and is written back), then sends the queue in
    // order and AnalyticsStart. localNow is the clock's now in local time, the new reader's "Open Date".
    engine::Task<> SetupAnalyticForUser(std::string userId, DbService& dbService, std::string email,
                                        std::chrono::local_seconds localNow);
    // Sets one property of the reader in the product-analytics service.
    void SetUserProperty(std::string_view name, std::string_view value);
    // Asks the attribution service for the reader's invite link (channel "referral", campaign the entry
    // "mixpanelId"); none when it fails or does not answer within InviteLinkTimeoutSeconds.
    engine::Task<std::optional<std::string>> GenerateInviteLink(const DbService& dbService);

    // The inviter taken from an invite deep link in this run; empty when there is none.
    const std::string& MasterId() const { return _masterId; }
    // The identified reader's analytics id; empty before identification.
    const std::string& AnalyticId() const { return _analyticId; }

    // Whether a text can be a reader's id: 1 to MaximumIdLength letters, digits, "-" or "_".
    static bool IsWellFormedId(std::string_view id);

private:
    struct QueuedEvent {
        AnalyticEventType type;
        AnalyticsHandler::ParsedEvent event;
        // Completed once the event has gone out.
        engine::CompletionSource<bool> sent;
    };

    void OnDeepLink(const platform::DeepLink& link);
    void Send(AnalyticEventType type, const AnalyticsHandler::ParsedEvent& event);
    bool IsOwnId(std::string_view id) const;
    bool SendsNothing() const { return _services.appInfo.developmentBuild; }
    engine::Task<> ExpireInviteLinkRequest(engine::CompletionSource<std::optional<std::string>> request);

    static engine::Ref<AnalyticController> _instance;

    Services _services;
    std::vector<QueuedEvent> _events;
    bool _initialized = false;
    bool _attributionStarted = false;
    std::string _userId;
    std::string _analyticId;
    std::string _masterId;
};

} // namespace varmo
