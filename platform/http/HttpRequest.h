#pragma once

#include <string>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

// One header line of a request or response.
struct HttpHeader {
    std::string name;
    std::string value;
};

// One HTTP request as the game prepares it: the whole address, headers, body and a time-out.
// The time-out bounds connecting and each read or write of the exchange.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    double timeoutSeconds = 30.0;

    static HttpRequest Get(std::string url, double timeoutSeconds);
    // A POST whose body is JSON text, sent with the header "Content-Type" "application/json".
    static HttpRequest PostJson(std::string url, std::string jsonBody, double timeoutSeconds);
};

} // namespace platform
