/*
 * Runs an HTTP server on its own thread and takes it down without leaving a handler blocked. Start
 * binds the port before the thread begins to listen and returns once the server is running; the
 * destructor releases, stops and joins, in that order.
 */
#include "platform/http/LoopbackServer.h"

#include <stdexcept>

namespace platform::testing {

LoopbackServer::~LoopbackServer() {
    // A handler still waiting would hold up the join below until its own time limit ran out.
    Release();
    _server.stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void LoopbackServer::Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) {
        throw std::runtime_error("the loopback server found no free port");
    }
    _thread = std::thread([this] { _server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the loopback server did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string LoopbackServer::Origin() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

void LoopbackServer::HoldUntilReleased() {
    std::unique_lock lock(_mutex);
    // The predicate makes a release that came before this wait count, and ignores spurious
    // wakeups.
    _released.wait_for(lock, std::chrono::seconds(5), [this] { return _isReleased; });
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(_mutex);
        _isReleased = true;
    }
    _released.notify_all();
}

} // namespace platform::testing
