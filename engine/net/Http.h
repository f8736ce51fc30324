// HTTP GET for the game: text, bytes, a readable texture or a file, fetched
// on one worker thread (libcurl's multi interface) or answered by a scripted
// transport. Results reach the main thread only in phase 6 of a frame later
// than the one that started the request, in the order the transfers ended.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;
class Texture2D;

enum class HttpBody { Text, Bytes, Texture, File };
enum class HttpOutcome { Pending, Success, NetworkError, HttpError, Aborted };

const char* HttpOutcomeName(HttpOutcome outcome);

struct HttpOptions {
    HttpBody body = HttpBody::Text;
    // Where a File body goes; a temporary beside it is renamed on success.
    std::string filePath;
    // The address came from a server (a list, a feed): its host must be on
    // the allowed-host setting, and file: is never read for it.
    bool serverChosen = false;
    // The caller asks for a local file:/// read.
    bool localRead = false;
    float connectTimeoutSeconds = 10;
    float totalTimeoutSeconds = 30;
    // Counted on decoded bytes while receiving, whatever Content-Length says.
    std::size_t maxBodyBytes = std::size_t(1) << 20;
    int maxPictureSide = 1024;
};

class HttpClient;

// An async operation: routines wait on it, callbacks run once in phase 6.
// `progress` is the share of a declared length received, as of this frame's phase 6.
class HttpRequest : public AsyncOperation {
public:
    const std::string& url() const { return url_; }
    HttpOutcome outcome() const { return outcome_; }
    bool succeeded() const { return outcome_ == HttpOutcome::Success; }
    // 0 when no response arrived.
    long status() const { return status_; }
    // "HTTP/1.1 404 Not Found", "connection refused", "timed out", ...; empty on success.
    const std::string& error() const { return error_; }
    // Response headers of the last response, names lower-cased, in order.
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    std::string Header(const std::string& name) const;
    const std::string& text() const { return text_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Readable; none unless the body decoded as a picture within the cap.
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Drops the transfer: no callback runs and the request never reads done.
    void Abort();
    // The completion is dropped, and the transfer aborted, once the owner goes.
    void SetOwner(Component* owner);
    void SetOwner(GameObject* owner);

private:
    friend class HttpClient;
    HttpClient* client_ = nullptr;
    std::uint64_t id_ = 0;
    std::string url_;
    HttpOptions options_;
    long long startFrame_ = 0;
    bool hasOwner_ = false;
    Ref<Component> ownerComponent_;
    Ref<GameObject> ownerObject_;
    HttpOutcome outcome_ = HttpOutcome::Pending;
    long status_ = 0;
    std::string error_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::shared_ptr<Texture2D> texture_;
    // Written by the worker, copied into `progress` in phase 6.
    std::shared_ptr<std::atomic<float>> received_ = std::make_shared<std::atomic<float>>(0.0f);
};

// One scripted answer: after `frames` frames, the status and a body given
// inline or read from a file.
struct HttpScriptedRoute {
    long status = 200;
    std::string body;
    std::string file;
    int frames = 1;
};

class HttpClient : public Service {
public:
    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Plain http goes only to loopback hosts, and only when this allows it.
    void SetAllowLoopbackHttp(bool allow) { allowLoopbackHttp_ = allow; }
    // Hosts a server-chosen address may name.
    void SetAllowedHosts(std::vector<std::string> hosts) { allowedHosts_ = std::move(hosts); }
    static constexpr int kMaxRedirects = 3;

    // From now on no request reaches the network; a URL with no route fails
    // as a network error.
    void UseScriptedTransport() { scripted_ = true; }
    bool scripted() const { return scripted_; }
    void Script(const std::string& url, HttpScriptedRoute route) { routes_[url] = std::move(route); }

    // Never completes inside the call, even when the address is refused at once.
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});
    // Requests started and neither completed nor aborted.
    std::size_t inFlight() const { return live_.size(); }
    // Aborts every transfer and joins the worker; later requests are refused
    // and no completion runs any more.
    void Shutdown();
    // Blocks until a finished transfer waits for the main thread, or `limit`
    // passes; lets a test step frames without sleeping a fixed time.
    bool WaitForWorker(std::chrono::milliseconds limit);

    // Result of one transfer as the worker or the script hands it over.
    struct Done {
        std::uint64_t id = 0;
        HttpOutcome outcome = HttpOutcome::NetworkError;
        long status = 0;
        std::string error;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::uint8_t> body;
    };
    struct Worker;

private:
    friend class HttpRequest;
    void Abort(HttpRequest& r);
    void Drain();
    // Copies progress over and drops requests whose owner went.
    void WatchLive();
    void Deliver(Done& d);
    void RunScripted();
    std::string Check(const std::string& url, const HttpOptions& o, bool redirect) const;

    Engine& engine_;
    bool allowLoopbackHttp_ = false;
    std::vector<std::string> allowedHosts_;
    bool scripted_ = false;
    bool shutDown_ = false;
    std::map<std::string, HttpScriptedRoute> routes_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::shared_ptr<HttpRequest>> live_;
    // Answers ready on the main thread (refusals, scripted routes), with the
    // frame from which they may be delivered.
    struct Local {
        long long due;
        Done done;
    };
    std::vector<Local> local_;
    std::shared_ptr<Worker> worker_;
};

}  // namespace engine
