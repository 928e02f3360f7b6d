/*
 * Passes an address unchanged to the published system shell; emptiness is the one thing checked,
 * and without a shell the address is just logged.
 */
#include "game/shell/ExternalLink.h"

#include "engine/core/Log.h"
#include "game/shell/DeviceServices.h"
#include "platform/device/SystemShell.h"

namespace varmo {

void ExternalLink::FollowUrl(const std::string& url) {
    if (url.empty()) {
        engine::Log::Error("varmo - an external link has no address");
        return;
    }
    if (platform::SystemShell* shell = DeviceServices::Shell()) {
        shell->OpenUrl(url);
    } else {
        engine::Log::Warning("varmo - no system shell to open " + url);
    }
}

} // namespace varmo
