/*
 * Passes game events to the product, hosted and attribution analytics under one shared id, and
 * takes an inviter's id from deep links. Events sent before SetupAnalyticForUser has finished are
 * parsed and held in _events; the set-up chooses the id, identifies the user to the three
 * services, then sends the held events in order. Deep links can arrive before the reader is known,
 * so an inviter is checked on arrival and once more during set-up. Where SendsNothing() holds,
 * events, properties, set-up and the start of attribution are skipped.
 */
#include "game/backend/services/AnalyticController.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/backend/services/DbService.h"
#include "game/extensions/LocalDateTimeText.h"

#include <algorithm>
#include <fmt/format.h>

namespace varmo {

engine::Ref<AnalyticController> AnalyticController::_instance;

AnalyticController::AnalyticController(engine::GameObject& owner, Services services)
    : engine::Behaviour(owner), _services(std::move(services)) {}

AnalyticController* AnalyticController::Instance() {
    return _instance.Get();
}

void AnalyticController::Awake() {
    // A second instance destroys its object and leaves before it touches _instance or the
    // attribution service, so the first one stays in charge.
    if (_instance && _instance.Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (SendsNothing() || _attributionStarted) {
        return;
    }
    _attributionStarted = true;
    // The listener is set before Start, so a link delivered during the start is not lost. It holds
    // a Ref and tests it, because the callback may come after this behaviour is gone.
    _services.attribution.SetDeepLinkListener(
        [self = engine::Ref<AnalyticController>(this)](const platform::DeepLink& link) {
            if (self) {
                self->OnDeepLink(link);
            }
        });
    _services.attribution.Start();
}

void AnalyticController::SendAnalyticEvent(AnalyticEventType type, std::vector<std::string> values) {
    // The task is dropped: callers that need to know when the event went out use
    // SendAnalyticEventAsync.
    const engine::Task<bool> sent = SendAnalyticEventAsync(type, std::move(values));
}

engine::Task<bool> AnalyticController::SendAnalyticEventAsync(AnalyticEventType type,
                                                              std::vector<std::string> values) {
    if (SendsNothing()) {
        return engine::Task<bool>::FromResult(false);
    }
    // Parsed at once, even when the event has to wait, so a held event carries the values of the
    // moment it was raised.
    AnalyticsHandler::ParsedEvent event = AnalyticsHandler::GetParsedParams(type, values);
    if (!_initialized) {
        _events.push_back({type, std::move(event), {}});
        // This task completes when SetupAnalyticForUser sends the held event. True means that the
        // event was handed to the services, not that they delivered it.
        return _events.back().sent.GetTask();
    }
    Send(type, event);
    return engine::Task<bool>::FromResult(true);
}

void AnalyticController::Send(AnalyticEventType type, const AnalyticsHandler::ParsedEvent& event) {
    engine::Log::Info(fmt::format("varmo - Send analytic event {0}", AnalyticsHandler::EventName(type)));
    if (event.attribution) {
        engine::Log::Info("varmo - attribution event " + event.wireName);
        engine::Log::Info("varmo - attribution install id " + _services.attribution.InstallId());
        engine::Log::Info("varmo - analytics id " + _analyticId);
        engine::Log::Info("varmo - user id " + _userId);
        for (const auto& [name, value] : event.parameters.value_or(platform::AnalyticsParameters())) {
            engine::Log::Info("varmo - " + name + " = " + value);
        }
    }
    // Absent parameters differ from an empty list, which takes the path below. Here the
    // attribution service receives one filler pair in place of parameters.
    if (!event.parameters) {
        _services.productAnalytics.LogEvent(event.wireName, {});
        _services.hostedAnalytics.LogEvent(event.wireName, {});
        if (event.attribution) {
            _services.attributionEvents.LogEvent(event.wireName, {{"empty", "empty"}});
        }
        return;
    }
    _services.productAnalytics.LogEvent(event.wireName, *event.parameters);
    _services.hostedAnalytics.LogEvent(event.wireName, *event.parameters);
    if (event.attribution) {
        // The attribution service gets its own copy with prefixed names, in the same order: an
        // event "open" with parameter "book" goes out as "af_open" with "af_book". The other two
        // services see the plain names.
        platform::AnalyticsParameters prefixed;
        prefixed.reserve(event.parameters->size());
        for (const auto& [name, value] : *event.parameters) {
            prefixed.emplace_back("af_" + name, value);
        }
        _services.attributionEvents.LogEvent("af_" + event.wireName, prefixed);
    }
}

engine::Task<> AnalyticController::SetupAnalyticForUser(std::string userId, DbService& dbService,
                                                        std::string email,
                                                        std::chrono::local_seconds localNow) {
    if (SendsNothing()) {
        co_return;
    }
    // A stored id wins over the user id: with "a1" stored and user "u7" the analytics id is "a1";
    // with nothing stored it is "u7", which is then written to the database below.
    const std::string storedId = dbService.GetDbEntry(std::string(MixpanelIdKey)).value_or("");
    _userId = userId;
    _analyticId = storedId.empty() ? userId : storedId;
    // OnDeepLink cannot recognise the reader's own link while both ids are still empty, so the
    // check is repeated here, after they are set.
    if (!_masterId.empty() && IsOwnId(_masterId)) {
        engine::Log::Warning("varmo - the invite link is the reader's own, no inviter is taken");
        _masterId.clear();
    }

    platform::AnalyticsSink& product = _services.productAnalytics;
    product.Identify(_analyticId);
    product.SetUserProperty("Email", email);
    product.SetUserProperty("Device", _services.deviceModel);
    product.SetUserProperty("Platform", platform::PlatformKindName(_services.appInfo.platform));
    product.SetUserProperty("Crystal", dbService.GetDbEntry("crystal").value_or(""));
    product.SetUserProperty("Lamp", dbService.GetDbEntry("lamp").value_or(""));
    _services.hostedAnalytics.Identify(_analyticId);
    _services.attributionEvents.Identify(_analyticId);

    if (_analyticId == userId) {
        co_await dbService.SetDbEntryAsync(std::string(MixpanelIdKey), userId);
        product.SetUserProperty("Open Date", LocalDateTimeText::Format(localNow));
    }

    // Set after the database write, so events raised during the first set-up's wait still join the
    // queue and keep their order.
    _initialized = true;
    // The queue is moved out before the loop, since completing a task may run code that sends
    // further events; these go out directly and leave the list being walked alone.
    std::vector<QueuedEvent> queued = std::move(_events);
    _events.clear();
    for (QueuedEvent& queuedEvent : queued) {
        Send(queuedEvent.type, queuedEvent.event);
        queuedEvent.sent.TrySetResult(true);
    }
    SendAnalyticEvent(AnalyticEventType::AnalyticsStart, {fmt::format("{}", engine::Time::UnscaledTime())});
}

// Reaches the product analytics alone and, unlike an event, is not held back until the set-up is
// done.
void AnalyticController::SetUserProperty(std::string_view name, std::string_view value) {
    if (SendsNothing()) {
        return;
    }
    _services.productAnalytics.SetUserProperty(name, value);
}

// Turns the callback request into a task that yields the link, or nothing on an error or a
// timeout. Both callbacks and the timer hold the same completion source, and the first to answer
// decides. The stored analytics id travels as the campaign, which OnDeepLink reads as the
// inviter's id on the invited reader's device.
engine::Task<std::optional<std::string>> AnalyticController::GenerateInviteLink(const DbService& dbService) {
    engine::CompletionSource<std::optional<std::string>> generateLinkTask;
    const std::string campaign = dbService.GetDbEntry(std::string(MixpanelIdKey)).value_or("");
    _services.attribution.GenerateInviteLink(
        ReferralChannel, campaign,
        [generateLinkTask](const std::string& link) mutable {
            engine::Log::Info("varmo - invite link " + link);
            generateLinkTask.TrySetResult(std::optional<std::string>(link));
        },
        [generateLinkTask](const std::string& error) mutable {
            engine::Log::Warning("varmo - invite link failed: " + error);
            generateLinkTask.TrySetResult(std::optional<std::string>());
        });
    ExpireInviteLinkRequest(generateLinkTask);
    co_return co_await generateLinkTask.GetTask();
}

engine::Task<>
AnalyticController::ExpireInviteLinkRequest(engine::CompletionSource<std::optional<std::string>> request) {
    // Unscaled time keeps the limit running while the game's time scale is zero.
    co_await engine::DelayUnscaled(InviteLinkTimeoutSeconds);
    // False when the link or an error came first, in which case nothing is logged.
    if (request.TrySetResult(std::optional<std::string>())) {
        engine::Log::Warning("varmo - the invite link did not come in time");
    }
}

// Takes an inviter from a link that was found, has the invite media source and carries a usable
// campaign. A link that fails one of these tests leaves an earlier _masterId in place; a later
// valid link replaces it.
void AnalyticController::OnDeepLink(const platform::DeepLink& link) {
    engine::Log::Info("varmo - DeepLink");
    if (link.Status() == platform::DeepLinkStatus::NotFound) {
        engine::Log::Info("varmo - deep link not found");
        return;
    }
    if (link.Status() == platform::DeepLinkStatus::Error) {
        engine::Log::Info("varmo - deep link error");
        return;
    }
    engine::Log::Info(link.IsDeferred() ? "varmo - deferred deep link" : "varmo - direct deep link");
    const std::optional<std::string> mediaSource = link.Value("media_source");
    if (!mediaSource) {
        return;
    }
    engine::Log::Info("varmo - media_source: " + *mediaSource);
    if (*mediaSource != InviteMediaSource) {
        return;
    }
    const std::optional<std::string> campaign = link.Value("campaign");
    if (!campaign) {
        return;
    }
    if (!IsWellFormedId(*campaign) || IsOwnId(*campaign)) {
        engine::Log::Warning("varmo - the invite link names no other reader, no inviter is taken");
        return;
    }
    _masterId = *campaign;
    engine::Log::Info("varmo - master id " + _masterId);
}

bool AnalyticController::IsOwnId(std::string_view id) const {
    // Both ids are compared because a stored analytics id can differ from the user id. Empty ids
    // are skipped, so nothing matches before the set-up.
    return (!_analyticId.empty() && id == _analyticId) || (!_userId.empty() && id == _userId);
}

bool AnalyticController::IsWellFormedId(std::string_view id) {
    // Explicit ASCII ranges keep the test independent of the locale: "a_1-B" passes, while "a/b",
    // an empty id or one longer than MaximumIdLength fails.
    return !id.empty() && id.size() <= MaximumIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

} // namespace varmo
