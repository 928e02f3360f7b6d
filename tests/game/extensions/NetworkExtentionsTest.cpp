/*
 * Sends one request through a fake HTTP client and checks that the given timeout, the address and
 * the answer pass through.
 */
#include "game/extensions/NetworkExtentions.h"

#include "platform/http/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace varmo {
namespace {

TEST(NetworkExtentions, SendsTheRequestWithTheGivenTimeOutAndHandsBackTheAnswer) {
    platform::FakeHttpClient http;
    http.SetHandler([](platform::HttpRequest) {
        platform::HttpResponse notFound;
        notFound.result = platform::HttpResult::ProtocolError;
        notFound.status = 404;
        return engine::Task<platform::HttpResponse>::FromResult(notFound);
    });

    engine::Task<platform::HttpResponse> sent = NetworkExtentions::SendWebRequestAsync(
        http, platform::HttpRequest::Get("https://files.example/a", 30.0), 7);

    ASSERT_EQ(http.Requests().size(), 1u);
    // The 7 passed to the call wins over the 30 the request was built with.
    EXPECT_EQ(http.Requests()[0].timeoutSeconds, 7.0);
    EXPECT_EQ(http.Requests()[0].url, "https://files.example/a");
    // The handler returns a finished task, so no frame is needed. A 404 arrives as an ordinary
    // response, not as an exception.
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_FALSE(sent.Result().IsSuccess());
    EXPECT_EQ(sent.Result().status, 404);
}

} // namespace
} // namespace varmo
