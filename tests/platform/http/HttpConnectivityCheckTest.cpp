#include "platform/http/HttpConnectivityCheck.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Application.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/http/LocalHttpClient.h"
#include "platform/http/LoopbackServer.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/support/AwaitTask.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::AwaitTask;

class HttpConnectivityCheckTest : public ::testing::Test {
protected:
    engine::Application app;
    MemorySettingsStore settings;
    FakeHttpClient fakeHttp;
};

TEST_F(HttpConnectivityCheckTest, OnlineOnlyWhenTheCheckHostAnswers204) {
    testing::LoopbackServer server;
    int status = 0;
    std::string askedPath;
    server.Routes().Get(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        askedPath = request.path;
        response.status = status;
    });
    server.Start();
    LocalHttpClient http;
    settings.SetString(HttpConnectivityCheck::HostSettingKey, server.Origin() + "/");
    HttpConnectivityCheck check(http, settings, [] { return true; });

    for (int answer : {204, 200, 404, 500}) {
        status = answer;
        EXPECT_EQ(AwaitTask(app, check.IsOnline()), answer == 204) << answer;
        EXPECT_EQ(askedPath, "/generate_204");
    }
}

TEST_F(HttpConnectivityCheckTest, AsksTheConfiguredHostWithAThreeSecondTimeout) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    fakeHttp.SetHandler([](HttpRequest) {
        HttpResponse response;
        response.result = HttpResult::Success;
        response.status = 204;
        return engine::Task<HttpResponse>::FromResult(response);
    });
    HttpConnectivityCheck check(fakeHttp, settings, [] { return true; });

    EXPECT_TRUE(AwaitTask(app, check.IsOnline()));
    ASSERT_EQ(fakeHttp.Requests().size(), 1u);
    EXPECT_EQ(fakeHttp.Requests()[0].method, HttpMethod::Get);
    EXPECT_EQ(fakeHttp.Requests()[0].url, "https://check.example/generate_204");
    EXPECT_DOUBLE_EQ(fakeHttp.Requests()[0].timeoutSeconds, 3.0);
}

TEST_F(HttpConnectivityCheckTest, NetworkDownAnswersFalseAtOnceWithoutARequest) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    HttpConnectivityCheck check(fakeHttp, settings, [] { return false; });

    engine::Task<bool> online = check.IsOnline();

    ASSERT_TRUE(online.IsCompleted());
    EXPECT_FALSE(online.Result());
    EXPECT_TRUE(fakeHttp.Requests().empty());
}

TEST_F(HttpConnectivityCheckTest, NoHostSetCountsAsOfflineWithoutARequest) {
    HttpConnectivityCheck check(fakeHttp, settings, [] { return true; });

    EXPECT_FALSE(AwaitTask(app, check.IsOnline()));
    EXPECT_TRUE(fakeHttp.Requests().empty());
}

TEST_F(HttpConnectivityCheckTest, FailedRequestCountsAsOffline) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    HttpConnectivityCheck check(fakeHttp, settings, [] { return true; });

    EXPECT_FALSE(AwaitTask(app, check.IsOnline()));
    EXPECT_EQ(fakeHttp.Requests().size(), 1u);
}

TEST_F(HttpConnectivityCheckTest, DestroyedCheckNeverResumes) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    engine::CompletionSource<HttpResponse> answer;
    fakeHttp.SetHandler([&](HttpRequest) { return answer.GetTask(); });
    auto check = std::make_unique<HttpConnectivityCheck>(fakeHttp, settings, [] { return true; });
    engine::Task<bool> online = check->IsOnline();

    check.reset();
    answer.TrySetResult(HttpResponse{HttpResult::Success, 204, "", {}, ""});
    app.RunFrames(2);

    EXPECT_TRUE(online.IsCancelled());
}

} // namespace
} // namespace platform
