/*
 * Runs a real HTTP server on the loopback address with routes for plain answers, error codes, held
 * or cut bodies, oversize data and redirects. The constructor registers the routes, Start binds a
 * port and runs the accept loop on its own thread, and Stop wakes waiting handlers before it joins
 * that thread. Handlers run on worker threads and open a Scope, which records the request and
 * counts it in and out. The records and the two wait flags are shared under one mutex, and tests
 * steer held answers with Hold and Release.
 */
#include "tests/support/TestHttpServer.h"

#include <httplib.h>

#include <zlib.h>

#include <chrono>

#include "engine/render/Png.h"

namespace {

// Upper limit for a waiting handler, so a test that never releases it ends after a while and does
// not hang.
constexpr auto kHoldLimit = std::chrono::seconds(20);

// `n` zero bytes, gzip-compressed: a few kilobytes on the wire.
std::string Gzipped(std::size_t n) {
    std::string plain(n, '\0');
    z_stream z{};
    // 15 is zlib's largest window; adding 16 asks for a gzip header and trailer in place of the
    // zlib ones, to match the Content-Encoding sent with the data.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH can
    // complete and no loop is needed. The buffer is cut to the real size afterwards.
    std::string out(deflateBound(&z, plain.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(plain.data());
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

// Counts a request as in flight for as long as the handler function runs, on every way out of it.
// Content providers are called after the handler has returned, so the wait in /half or /stall is
// not counted, while the wait in /hold is.
struct TestHttpServer::Scope {
    TestHttpServer& s;
    Scope(TestHttpServer& server, const httplib::Request& req) : s(server) {
        std::string query;
        // Rebuilt from the parsed parameters as k=v pairs joined by an ampersand, so it need not
        // match the sent text in order or escaping.
        for (const auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
        s.Enter(req.path, query);
    }
    ~Scope() { s.Leave(); }
};

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    httplib::Server& svr = *server_;
    // Enough workers that five held requests are all in flight at once.
    svr.new_task_queue = [] { return new httplib::ThreadPool(16); };
    // One request per connection: a worker is freed after its answer and does not sit waiting on
    // an idle connection.
    svr.set_keep_alive_max_count(1);

    // Builds a handler that always sends the same body. Only the pointer is captured, so the text
    // must outlive the server, as string literals do.
    auto json = [this](const char* body) {
        return [this, body](const httplib::Request& req, httplib::Response& res) {
            Scope scope(*this, req);
            res.set_content(body, "application/json");
        };
    };
    svr.Get("/feed", json(kFeedJson));
    svr.Get("/config", json(R"({"version":"1.2.0","interval":0.25})"));
    svr.Get("/list", json(R"({"apps":[{"id":1},{"id":2}]})"));
    svr.Get("/icon.png", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        const auto& png = SmallPng();
        res.set_content(reinterpret_cast<const char*>(png.data()), png.size(), "image/png");
    });
    svr.Get("/html", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.set_content("<html><body>maintenance</body></html>", "text/html");
    });
    // The type says PNG but the bytes are HTML, so a client can only notice it by decoding the
    // body.
    svr.Get("/html.png", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.set_content("<html><body>not a picture</body></html>", "image/png");
    });
    svr.Get("/404", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.status = 404;
        res.set_content("missing", "text/plain");
    });
    svr.Get("/500", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.status = 500;
        res.set_content("broken", "text/plain");
    });
    svr.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        // Nothing is sent until Stop or the hold limit, so a client with a shorter timeout gives
        // up before it sees a header.
        WaitStopping();
        res.set_content("late", "text/plain");
    });
    svr.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        WaitReleased();
        res.set_content("held", "text/plain");
    });
    // Half the declared body, then the rest once released.
    svr.Get("/half", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        // The provider is called again with the offset reached so far: at 0 it sends 500 bytes at
        // once, at 500 it waits for the release and sends the other 500. Returning false during a
        // stop breaks the answer off.
        res.set_content_provider(1000, "text/plain", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            std::string part(500, 'h');
            if (offset > 0 && !WaitReleased()) return false;
            return sink.write(part.data(), part.size());
        });
    });
    // Chunked, then the connection closes before the last chunk.
    svr.Get("/reset", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            // Returning false without calling done() ends the transfer with no closing chunk, so
            // the client can tell it from a complete body.
            if (offset > 0) return false;
            std::string part(4096, 'r');
            return sink.write(part.data(), part.size());
        });
    });
    // Declares more than it sends.
    svr.Get("/short", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        // Declares 1000 bytes but delivers the 9 bytes of an unfinished JSON object, then breaks
        // off on the second call.
        res.set_content_provider(1000, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            return sink.write("{\"items\":", 9);
        });
    });
    svr.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.set_content(std::string(kOversize, 'b'), "application/octet-stream");
    });
    // Small on the wire, over the cap once decoded.
    svr.Get("/gzip-big", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        // Compressed on the first request only and then reused, as the body is static. It decodes
        // to twice kOversize.
        static const std::string body = Gzipped(2 * kOversize);
        res.set_header("Content-Encoding", "gzip");
        res.set_content(body, "application/octet-stream");
    });
    // No declared length: the cap has to be counted while receiving.
    svr.Get("/big-chunked", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            // Parts of 64 KB are sent until the offset reaches kOversize. The total is thus at
            // least kOversize, and done() then closes the chunked body properly.
            if (offset >= kOversize) {
                sink.done();
                return true;
            }
            std::string part(64 * 1024, 'c');
            return sink.write(part.data(), part.size());
        });
    });
    // Headers go out, then nothing until the client gives up.
    svr.Get("/stall", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        // The wait sits in the provider and not in the handler, because a handler that waits would
        // hold back the headers as well.
        res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink&) {
            WaitStopping();
            return false;
        });
    });
    // /redirect/N answers N redirects before the feed.
    svr.Get(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        int n = std::stoi(req.matches[1]);
        // /redirect/3 leads to /redirect/2, then /redirect/1, then /feed, which makes three
        // redirects. /redirect/0 still answers with one.
        res.set_redirect(n <= 1 ? "/feed" : "/redirect/" + std::to_string(n - 1));
    });
    svr.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        // The target leaves HTTP, so the client has to decide by scheme whether to follow; /to-ftp
        // does the same with another scheme.
        res.set_redirect("file:///etc/hostname");
    });
    svr.Get("/to-ftp", [this](const httplib::Request& req, httplib::Response& res) {
        Scope scope(*this, req);
        res.set_redirect("ftp://127.0.0.1/feed");
    });
}

TestHttpServer::~TestHttpServer() { Stop(); }

bool TestHttpServer::Start() {
    // Takes any free port, so several test runs can work side by side. Url gives a usable address
    // only after this has succeeded.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only acts once the accept loop runs; the socket already queues connections.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    return server_->is_running();
}

// Both flags are set before the thread is joined, since each kind of waiter watches its own flag
// and would otherwise sleep up to the hold limit. A second call, such as the destructor's after an
// explicit Stop, finds no joinable thread and skips the rest.
void TestHttpServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        released_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::Release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
    }
    cv_.notify_all();
}

// Needs no notify, as closing the gate wakes nobody. It affects handlers that reach the wait
// afterwards.
void TestHttpServer::Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    released_ = false;
}

// Returns false only when the server is stopping. A wait that runs into the hold limit returns
// true, so the held answer is then sent as if it had been released.
bool TestHttpServer::WaitReleased() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, kHoldLimit, [this] { return released_; });
    return !stopping_;
}

// Ignores Release and returns false both after a stop and after the hold limit.
bool TestHttpServer::WaitStopping() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, kHoldLimit, [this] { return stopping_; });
    return false;
}

void TestHttpServer::Enter(const std::string& path, const std::string& query) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[path];
    queries_[path].push_back(query);
    order_.push_back(path);
    // The new request is counted before the comparison and under the same lock, so the peak
    // includes it: with four in flight and a peak of 4, a fifth raises both to 5.
    peak_ = std::max(peak_, ++inFlight_);
}

void TestHttpServer::Leave() {
    std::lock_guard<std::mutex> lock(mutex_);
    --inFlight_;
}

int TestHttpServer::Count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looks up with find, so asking about a path that was never requested gives 0 and adds no
    // entry.
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int TestHttpServer::inFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

int TestHttpServer::peakInFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
}

// Returns a copy made under the lock, so the caller can go through it while handlers keep adding
// paths.
std::vector<std::string> TestHttpServer::startOrder() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return order_;
}

std::vector<std::string> TestHttpServer::Queries(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = queries_.find(path);
    return it == queries_.end() ? std::vector<std::string>{} : it->second;
}

// A 2 by 2 picture whose last pixel has alpha 128, so transparency can be checked too. It is
// encoded once, and the reference stays valid for the whole run.
const std::vector<std::uint8_t>& TestHttpServer::SmallPng() {
    static const std::vector<std::uint8_t> png = [] {
        engine::Color32 px[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
        std::vector<std::uint8_t> out;
        std::string why;
        engine::EncodePng(2, 2, px, true, out, why);
        return out;
    }();
    return png;
}
