// A local HTTP server for the network tests: one in-process thread on
// 127.0.0.1 with an ephemeral port, scripted routes, and counters of what it
// was asked. Routes that hold a response wait on a condition the test (or
// Stop) releases, never on a fixed sleep.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // Binds and starts the thread; false when no port could be bound.
    bool Start();
    // Releases every held response, stops and joins.
    void Stop();

    int port() const { return port_; }
    std::string Url(const std::string& path) const;

    // Lets /hold requests answer; Hold makes later ones wait again.
    void Release();
    void Hold();

    // Counters.
    int Count(const std::string& path) const;
    int inFlight() const;
    int peakInFlight() const;
    std::vector<std::string> startOrder() const;
    // Query strings seen on a path, in arrival order.
    std::vector<std::string> Queries(const std::string& path) const;

    static constexpr const char* kFeedJson = R"({"items":[{"name":"a","icon":"icon.png"}]})";
    static constexpr std::size_t kOversize = (std::size_t(1) << 20) + 1;
    // A 2 x 2 PNG.
    static const std::vector<std::uint8_t>& SmallPng();

private:
    struct Scope;
    void Enter(const std::string& path, const std::string& query);
    void Leave();
    // Waits until released or stopping; false when stopping.
    bool WaitReleased();
    bool WaitStopping();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    bool stopping_ = false;
    std::map<std::string, int> counts_;
    std::map<std::string, std::vector<std::string>> queries_;
    std::vector<std::string> order_;
    int inFlight_ = 0;
    int peak_ = 0;
};
