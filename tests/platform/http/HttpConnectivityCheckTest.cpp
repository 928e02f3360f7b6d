/*
 * Checks how the connectivity check turns an HTTP answer into Online, Offline or Unknown. One test
 * asks a real server on the local machine; the others use a fake client that records requests, so
 * they can also show that none was sent. The function passed as the last argument says whether the
 * network is up and is consulted before a request goes out.
 */
#include "platform/http/HttpConnectivityCheck.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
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
    // The handler accepts every path and notes it, so a wrong path shows up in the comparison
    // below instead of as a 404 that would look like a plain Offline.
    server.Routes().Get(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        askedPath = request.path;
        response.status = status;
    });
    server.Start();
    LocalHttpClient http;
    // The host ends in a slash here, and the request must still go to "/generate_204" and not to
    // "//generate_204".
    settings.SetString(HttpConnectivityCheck::HostSettingKey, server.Origin() + "/");
    HttpConnectivityCheck check(http, settings, [] { return true; });

    // Only 204 means online. Even a successful 200 counts as offline, as something other than the
    // expected empty answer came back.
    for (int answer : {204, 200, 404, 500}) {
        status = answer;
        EXPECT_EQ(AwaitTask(app, check.CheckAsync()),
                  answer == 204 ? Connectivity::Online : Connectivity::Offline)
            << answer;
        EXPECT_EQ(askedPath, "/generate_204");
    }
}

TEST_F(HttpConnectivityCheckTest, AsksTheConfiguredHostWithAThreeSecondTimeout) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    // The answer is a task that is already finished, so the result depends only on how the check
    // reads it.
    fakeHttp.SetHandler([](HttpRequest) {
        HttpResponse response;
        response.result = HttpResult::Success;
        response.status = 204;
        return engine::Task<HttpResponse>::FromResult(response);
    });
    HttpConnectivityCheck check(fakeHttp, settings, [] { return true; });

    EXPECT_EQ(AwaitTask(app, check.CheckAsync()), Connectivity::Online);
    ASSERT_EQ(fakeHttp.Requests().size(), 1u);
    EXPECT_EQ(fakeHttp.Requests()[0].method, HttpMethod::Get);
    EXPECT_EQ(fakeHttp.Requests()[0].url, "https://check.example/generate_204");
    EXPECT_DOUBLE_EQ(fakeHttp.Requests()[0].timeoutSeconds, 3.0);
}

TEST_F(HttpConnectivityCheckTest, NetworkDownAnswersOfflineAtOnceWithoutARequest) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    HttpConnectivityCheck check(fakeHttp, settings, [] { return false; });

    engine::Task<Connectivity> online = check.CheckAsync();

    // The task must be finished before the application has run a single frame, so this answer
    // can't be waiting for anything.
    ASSERT_TRUE(online.IsCompleted());
    EXPECT_EQ(online.Result(), Connectivity::Offline);
    EXPECT_TRUE(fakeHttp.Requests().empty());
}

TEST_F(HttpConnectivityCheckTest, NoHostSetIsUnknownWithoutARequestAndWarnsOnce) {
    HttpConnectivityCheck check(fakeHttp, settings, [] { return true; });
    // The capture starts before the first check, because the warning is expected once over both
    // calls and would otherwise be missed.
    engine::LogCapture log;

    EXPECT_EQ(AwaitTask(app, check.CheckAsync()), Connectivity::Unknown);
    EXPECT_EQ(AwaitTask(app, check.CheckAsync()), Connectivity::Unknown);
    EXPECT_TRUE(fakeHttp.Requests().empty());
    int warnings = 0;
    for (const engine::LogLine& line : log.Lines()) {
        warnings += line.text.find("no connectivity check host is set") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(HttpConnectivityCheckTest, FailedRequestCountsAsOffline) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    // The network is reported as up and no handler is set on the fake client. The request is sent
    // this time, and its failure gives Offline rather than an exception.
    HttpConnectivityCheck check(fakeHttp, settings, [] { return true; });

    EXPECT_EQ(AwaitTask(app, check.CheckAsync()), Connectivity::Offline);
    EXPECT_EQ(fakeHttp.Requests().size(), 1u);
}

TEST_F(HttpConnectivityCheckTest, DestroyedCheckNeverResumes) {
    settings.SetString(HttpConnectivityCheck::HostSettingKey, "https://check.example");
    // Holds the answer back, so the check can be destroyed while its request is still open.
    engine::CompletionSource<HttpResponse> answer;
    fakeHttp.SetHandler([&](HttpRequest) { return answer.GetTask(); });
    auto check = std::make_unique<HttpConnectivityCheck>(fakeHttp, settings, [] { return true; });
    engine::Task<Connectivity> online = check->CheckAsync();

    check.reset();
    answer.TrySetResult(HttpResponse{HttpResult::Success, 204, "", {}, ""});
    // The 204 arrives after the check is gone. Running frames gives a waiting coroutine its chance
    // to resume, which would use a destroyed object; the task has to end as cancelled instead of
    // Online.
    app.RunFrames(2);

    EXPECT_TRUE(online.IsCancelled());
}

} // namespace
} // namespace platform
