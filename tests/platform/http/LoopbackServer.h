#pragma once

#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
#include <string>
#include <thread>

namespace platform::testing {

// An HTTP server on 127.0.0.1 at a free port for one test. Routes are added before Start; a handler can
// hold its answer back with HoldUntilReleased, which returns when the test releases it or the server stops,
// so a slow server never outlives its test.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return _server; }
    void Start();
    // "http://127.0.0.1:port".
    std::string Origin() const;

    // Called inside a handler: waits until Release or the server's end, at most a few seconds.
    void HoldUntilReleased();
    void Release();

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _isReleased = false;
};

} // namespace platform::testing
