#pragma once

#include "platform/analytics/DeepLink.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The attribution service's links: the deep link the program was opened with, and invite links for the
// referral program. (Its events go through an AnalyticsSink.) Callbacks run on the main thread, always
// after the call that caused them has returned. Main thread only.
class AttributionService {
public:
    using DeepLinkListener = std::function<void(const DeepLink& link)>;
    using LinkCallback = std::function<void(const std::string& text)>;

    virtual ~AttributionService() = default;

    virtual void SetDeepLinkListener(DeepLinkListener listener) = 0;
    // Starts the service: the listener then hears the link the program was opened with, or NotFound.
    virtual void Start() = 0;
    // A link handed to the program (its command line); heard by the listener once the service has started.
    virtual void OpenDeepLink(std::string_view url) = 0;

    // Asks for a user invite link with the parameters "channel" and "campaign"; it answers later with the
    // link (which also carries "media_source") or with an error text.
    virtual void GenerateInviteLink(std::string_view channel, std::string_view campaign,
                                    LinkCallback onGenerated, LinkCallback onFailed) = 0;

    // The service's own id of this install, for diagnostic log lines.
    virtual std::string InstallId() const = 0;
};

} // namespace platform
