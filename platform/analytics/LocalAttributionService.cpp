/*
 * Holds at most one undelivered link and posts it to the main-thread queue once the service has
 * started and a listener is set, whichever comes last. SetDeepLinkListener, Start and OpenDeepLink
 * each change one of those conditions and then call DeliverPending. Invite links are built at
 * once, but their answer is posted through the same queue.
 */
#include "platform/analytics/LocalAttributionService.h"

#include "platform/http/UrlQuery.h"

#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace platform {

LocalAttributionService::LocalAttributionService(const SettingsStore& settings, std::string installId,
                                                 std::shared_ptr<engine::MainThreadQueue> mainThread)
    : _settings(settings), _installId(std::move(installId)), _mainThread(std::move(mainThread)) {
    if (!_mainThread) {
        throw std::logic_error(
            "the attribution service needs the main-thread queue of a running application");
    }
}

void LocalAttributionService::SetDeepLinkListener(DeepLinkListener listener) {
    _listener = std::move(listener);
    DeliverPending();
}

void LocalAttributionService::Start() {
    if (_started) {
        return;
    }
    _started = true;
    // A link opened before the start takes precedence; the default DeepLink has the status
    // NotFound.
    if (!_pending) {
        _pending = DeepLink();
    }
    DeliverPending();
}

void LocalAttributionService::OpenDeepLink(std::string_view url) {
    // Replaces a link still waiting, so of two opened before the start only the second is heard.
    _pending = DeepLink::Parse(url);
    DeliverPending();
}

void LocalAttributionService::DeliverPending() {
    if (!_started || !_listener || !_pending) {
        return;
    }
    // The task owns copies of the listener and link, so a later SetDeepLinkListener does not
    // change who hears this one.
    _mainThread->Post([listener = _listener, link = std::move(*_pending)] { listener(link); });
    // Emptied so that the next listener or call does not deliver the same link again.
    _pending.reset();
}

void LocalAttributionService::GenerateInviteLink(std::string_view channel, std::string_view campaign,
                                                 LinkCallback onGenerated, LinkCallback onFailed) {
    std::string base = _settings.GetString(InviteLinkBaseSettingKey, DefaultInviteLinkBase);
    if (DeepLink::Parse(base).Status() != DeepLinkStatus::Found) {
        _mainThread->Post([onFailed = std::move(onFailed), base] {
            onFailed(fmt::format("the invite link base \"{0}\" is not an address", base));
        });
        return;
    }
    std::string query = UrlQuery::Encode({{"channel", std::string(channel)},
                                          {"campaign", std::string(campaign)},
                                          {"media_source", std::string(InviteMediaSource)}});
    std::string link = base + (base.find('?') == std::string::npos ? "?" : "&") + query;
    _mainThread->Post([onGenerated = std::move(onGenerated), link = std::move(link)] { onGenerated(link); });
}

} // namespace platform
