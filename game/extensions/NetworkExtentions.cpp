/*
 * Replaces whatever time-out the request carried with the caller's whole seconds, then moves the
 * request into the client and returns the client's task as it is.
 */
#include "game/extensions/NetworkExtentions.h"

#include <utility>

namespace varmo {

engine::Task<platform::HttpResponse> NetworkExtentions::SendWebRequestAsync(platform::HttpClient& client,
                                                                            platform::HttpRequest request,
                                                                            int timeoutSeconds) {
    request.timeoutSeconds = static_cast<double>(timeoutSeconds);
    return client.Send(std::move(request));
}

} // namespace varmo
