/*
 * Builds request values by filling in a default HttpRequest; neither the address nor the JSON text
 * is checked here.
 */
#include "platform/http/HttpRequest.h"

#include <utility>

namespace platform {

// The method keeps its default, Get, and headers and body stay empty.
HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string jsonBody, double timeoutSeconds) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = std::move(jsonBody);
    request.timeoutSeconds = timeoutSeconds;
    return request;
}

} // namespace platform
