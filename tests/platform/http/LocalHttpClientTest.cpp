/*
 * Drives an HTTP client against a real server on the loopback interface and checks what an
 * exchange turns into: a response with its status, a protocol error, a connection error or a
 * cancelled task. Most tests add routes to the fixture's server, start it, then send a request
 * through a helper that turns the asynchronous call into a plain one. Routes go in before the
 * start because the server reads them from its own thread. The tests for a refused connection and
 * for unusable addresses leave the server unstarted.
 */
#include "platform/http/LocalHttpClient.h"

#include "engine/core/Application.h"
#include "platform/http/LoopbackServer.h"
#include "platform/support/AwaitTask.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

using testing::AwaitTask;

// A loopback port that nothing listens on: bound once to learn a free number, then closed.
int FreePort() {
    int socketHandle = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves sin_port at 0, which asks the kernel to pick an unused port; getsockname then
    // writes the chosen number back into this same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // getsockname reads this as the size of the buffer and overwrites it with the size of the
    // address, so it must be set beforehand.
    socklen_t length = sizeof(address);
    ::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketHandle);
    // The port is kept in network byte order. Nothing reserves the number after the close, so use
    // it right away.
    return ntohs(address.sin_port);
}

class LocalHttpClientTest : public ::testing::Test {
protected:
    HttpResponse Send(HttpRequest request) { return AwaitTask(app, client.Send(std::move(request))); }

    // Members are destroyed in reverse order: the client first, then the server, which frees held
    // handlers and joins its thread, and the application last.
    engine::Application app;
    testing::LoopbackServer server;
    LocalHttpClient client;
};

TEST_F(LocalHttpClientTest, GetReturnsStatusBodyAndHeadersAndSendsRequestHeaders) {
    server.Routes().Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
        // The reply is built from the request's own header, so "hi" coming back as "hi back"
        // proves that headers travel both ways.
        response.set_header("X-Reply", request.get_header_value("X-Greeting") + " back");
        response.set_content("hello body", "text/plain");
    });
    server.Start();

    HttpRequest request = HttpRequest::Get(server.Origin() + "/hello", 1.0);
    request.headers.push_back({"X-Greeting", "hi"});
    HttpResponse response = Send(request);

    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello body");
    // Looked up in lower case although the server sets X-Reply, because HTTP header names ignore
    // case.
    EXPECT_EQ(response.Header("x-reply"), "hi back");
    EXPECT_TRUE(response.error.empty());
}

TEST_F(LocalHttpClientTest, PostJsonSendsBodyAsJson) {
    // The handler fills both strings on the server's thread; the test reads them only once the
    // response is back.
    std::string receivedBody;
    std::string receivedType;
    server.Routes().Post("/date", [&](const httplib::Request& request, httplib::Response& response) {
        receivedBody = request.body;
        receivedType = request.get_header_value("Content-Type");
        // A status other than the usual 200 shows that the server's own code is passed on.
        response.status = 201;
        response.set_content(R"({"date":"2024-05-01 12:00:00"})", "application/json");
    });
    server.Start();

    HttpResponse response =
        Send(HttpRequest::PostJson(server.Origin() + "/date", R"({"format": "YYYY-MM-DD HH:mm:ss"})", 1.0));

    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, R"({"date":"2024-05-01 12:00:00"})");
    EXPECT_EQ(receivedBody, R"({"format": "YYYY-MM-DD HH:mm:ss"})");
    EXPECT_EQ(receivedType, "application/json");
}

TEST_F(LocalHttpClientTest, StatusDecidesBetweenSuccessAndProtocolError) {
    server.Routes().Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        // The digits captured from the path become the status, so "/status/404" answers 404.
        response.status = std::stoi(request.matches[1]);
        // 204 means "no content", so that answer must go out without a body.
        if (response.status != 204) {
            response.set_content("status page", "text/plain");
        }
    });
    server.Start();

    struct Case {
        int status;
        HttpResult result;
    };
    // The 2xx codes count as success and the 4xx and 5xx ones as protocol errors; even then the
    // response keeps its status.
    for (Case expected : {Case{200, HttpResult::Success}, Case{201, HttpResult::Success},
                          Case{204, HttpResult::Success}, Case{400, HttpResult::ProtocolError},
                          Case{404, HttpResult::ProtocolError}, Case{500, HttpResult::ProtocolError}}) {
        HttpResponse response =
            Send(HttpRequest::Get(server.Origin() + "/status/" + std::to_string(expected.status), 1.0));
        EXPECT_EQ(response.status, expected.status);
        EXPECT_EQ(response.result, expected.result) << expected.status;
    }
}

TEST_F(LocalHttpClientTest, SlowServerEndsInConnectionErrorAfterTheTimeout) {
    server.Routes().Get("/slow", [&](const httplib::Request&, httplib::Response& response) {
        // Blocks the handler for up to 5 s, far beyond the client's 0.3 s, so the client's timeout
        // ends the request first. The server's destructor releases the handler afterwards.
        server.HoldUntilReleased();
        response.set_content("too late", "text/plain");
    });
    server.Start();

    auto started = std::chrono::steady_clock::now();
    HttpResponse response = Send(HttpRequest::Get(server.Origin() + "/slow", 0.3));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    // No response arrived, so there is no status to report.
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    // The lower bound lies a little under 0.3 to allow for timer rounding; the upper one lies well
    // under the 5 s hold, so a client that waited for the handler would fail here.
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 2.0);
}

TEST_F(LocalHttpClientTest, RefusedConnectionIsConnectionError) {
    int port = FreePort();

    auto started = std::chrono::steady_clock::now();
    HttpResponse response = Send(HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/", 1.0));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    EXPECT_EQ(response.result, HttpResult::ConnectionError);
    // A refusal has to be told apart from a timeout, both by its message and by ending well before
    // the 1.0 s limit.
    EXPECT_EQ(response.error.find("timed out"), std::string::npos) << response.error;
    EXPECT_LT(elapsed, 0.5);
}

TEST_F(LocalHttpClientTest, FollowsRedirects) {
    server.Routes().Get(
        "/old", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/new"); });
    server.Routes().Get("/new", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("moved here", "text/plain");
    });
    server.Start();

    HttpResponse response = Send(HttpRequest::Get(server.Origin() + "/old", 1.0));

    // The status is the one from "/new", not the redirect's own 3xx code.
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "moved here");
}

TEST_F(LocalHttpClientTest, AddressThatIsNotHttpFailsWithoutARequest) {
    // Among these are a missing or foreign scheme, a missing host, a space in the path and a user
    // name before the host.
    for (const char* url : {"", "not an address", "ftp://127.0.0.1/file", "http://", "http:///path",
                            "http://127.0.0.1/a b", "http://user@127.0.0.1/"}) {
        engine::Task<HttpResponse> task = client.Send(HttpRequest::Get(url, 1.0));
        // Checked straight after Send with no frame run, so the refusal must be complete when the
        // call returns. The assertion also keeps Result from being read on an unfinished task.
        ASSERT_TRUE(task.IsCompleted()) << url;
        EXPECT_EQ(task.Result().result, HttpResult::ConnectionError) << url;
        EXPECT_NE(task.Result().error.find("not an http"), std::string::npos) << url;
    }
}

TEST_F(LocalHttpClientTest, DestroyingTheClientCancelsARequestInFlightWithoutWaiting) {
    server.Routes().Get("/slow",
                        [&](const httplib::Request&, httplib::Response&) { server.HoldUntilReleased(); });
    server.Start();
    // The optional lets the test destroy this client at a chosen moment while the fixture's server
    // and application live on.
    std::optional<LocalHttpClient> doomed;
    doomed.emplace();
    // The 10 s limit is longer than the handler's 5 s hold, so a timeout cannot be what ends this
    // task.
    engine::Task<HttpResponse> task = doomed->Send(HttpRequest::Get(server.Origin() + "/slow", 10.0));
    app.RunFrames(1);

    auto started = std::chrono::steady_clock::now();
    doomed.reset();
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The handler is still held here; a destructor that waited for its answer would take seconds.
    EXPECT_LT(elapsed, 0.5);
    EXPECT_TRUE(task.IsCancelled());
    // Released only after the client is gone, so that the answer comes too late.
    server.Release();
    // The worker's late answer must find nothing to touch.
    app.RunFrames(5);
}

} // namespace
} // namespace platform
