/*
 * Runs HTTP GETs and hands their results to the main thread. Get checks the address, registers the
 * request in live_ under a new id, then queues either a ready answer in local_ or a Job for the
 * Worker thread, which drives libcurl and checks redirects itself. Worker results collect in
 * finished and reach Drain through a posted call; local answers come out through RunScripted. Both
 * paths end in Deliver, which drops answers whose id has left live_. The Worker's mutex guards the
 * lists and flags that both threads touch.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

std::string OverCap(std::size_t cap) { return "body over " + std::to_string(cap) + " bytes"; }

// The texts callers and traces see for the failures that matter to the game.
std::string NetworkErrorText(CURLcode code, const char* detail) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return "connection refused";
        case CURLE_OPERATION_TIMEDOUT: return "timed out";
        case CURLE_COULDNT_RESOLVE_HOST: return "host not found";
        case CURLE_PARTIAL_FILE: return "body shorter than its declared length";
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR: return "connection reset";
        case CURLE_GOT_NOTHING: return "empty reply";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR: return "TLS verification failed";
        case CURLE_FILE_COULDNT_READ_FILE: return "file not found";
        case CURLE_UNSUPPORTED_PROTOCOL: return "protocol refused";
        default: return detail && *detail ? detail : curl_easy_strerror(code);
    }
}

struct Address {
    std::string scheme;
    std::string host;
};

bool ParseAddress(const std::string& url, Address& out) {
    CURLU* u = curl_url();
    if (!u) return false;
    // libcurl's own parser is used, so the check sees the scheme and host the transfer will use.
    // Flags of 0 add no default scheme, so a bare host name fails here.
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        out.scheme = Lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        out.host = Lower(part);
        curl_free(part);
    }
    curl_url_cleanup(u);
    return ok;
}

// Snapshot of the client's address settings, copied into a Job so the worker can judge redirects
// without reading fields the main thread may change.
struct Policy {
    bool allowLoopbackHttp = false;
    std::vector<std::string> allowedHosts;
};

// Empty when the address may be fetched; `from` is the scheme a redirect leaves.
std::string CheckAddress(const std::string& url, const HttpOptions& o, const Policy& p, const std::string& from,
                         std::string& scheme) {
    Address a;
    if (!ParseAddress(url, a)) return "malformed address";
    scheme = a.scheme;
    // A first request passes an empty `from`, so a local read is possible there but not by
    // redirect, and a server-chosen address is refused one even if localRead is set.
    bool redirect = !from.empty();
    if (a.scheme == "file") {
        if (redirect) return "redirect to file: refused";
        if (!o.localRead || o.serverChosen) return "file: address refused";
        return {};
    }
    if (a.scheme == "http") {
        // Tested before the loopback rule, so a step down from https is refused even towards a
        // loopback host that the settings allow.
        if (from == "https") return "redirect from https to http refused";
        if (!p.allowLoopbackHttp || !IsLoopback(a.host)) return "plain http refused: " + a.host;
    } else if (a.scheme != "https") {
        return "protocol refused: " + a.scheme;
    }
    // Hosts must match whole, apart from letter case: an entry doesn't cover its subdomains, and
    // an empty list refuses each server-chosen address that gets here. Loopback http that passed
    // above must be listed too.
    if (o.serverChosen &&
        std::none_of(p.allowedHosts.begin(), p.allowedHosts.end(), [&](const std::string& h) { return Lower(h) == a.host; }))
        return "host not allowed: " + a.host;
    return {};
}

const char* ReasonPhrase(long status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

std::string StatusLine(long status) {
    std::string reason = ReasonPhrase(status);
    // 404 gives "HTTP/1.1 404 Not Found"; a status without a phrase, such as 299, gives "HTTP/1.1
    // 299" with no trailing space.
    return "HTTP/1.1 " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
}

std::string TempBeside(const std::string& path) { return path + ".part"; }

// Writes to a sibling and renames it, so a reader of `path` doesn't meet a half-written body, and
// a failed write leaves the old file in place. The inner scope closes the stream before the
// rename.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& body, std::string& why) {
    std::string temp = TempBeside(path);
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) {
            why = "cannot write " + temp;
            return false;
        }
        f.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        if (!f) {
            why = "cannot write " + temp;
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        why = "cannot write " + path + " (" + ec.message() + ")";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::Pending: return "pending";
        case HttpOutcome::Success: return "success";
        case HttpOutcome::NetworkError: return "network error";
        case HttpOutcome::HttpError: return "http error";
        case HttpOutcome::Aborted: return "aborted";
    }
    return "?";
}

// ---- the worker: libcurl's multi interface on one thread ----

struct HttpClient::Worker {
    // One transfer. libcurl keeps raw pointers to the Job and its errbuf, so it stays at one
    // address behind a unique_ptr from Submit until Finish has released the handle.
    struct Job {
        std::uint64_t id = 0;
        std::string url;
        std::string scheme;
        HttpOptions options;
        Policy policy;
        std::shared_ptr<std::atomic<float>> progress;
        CURL* easy = nullptr;
        FILE* file = nullptr;
        std::string temp;
        std::size_t received = 0;
        bool overCap = false;
        int redirects = 0;
        std::chrono::steady_clock::time_point began;
        Done done;
        char errbuf[CURL_ERROR_SIZE] = {};
    };

    Engine* engine = nullptr;
    HttpClient* client = nullptr;
    // Lets a posted drain hold the Worker weakly; Get sets it before Start.
    std::weak_ptr<Worker> self;
    CURLM* multi = nullptr;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable finishedCv;
    bool stop = false;
    std::vector<std::unique_ptr<Job>> incoming;
    std::vector<std::uint64_t> aborts;
    std::deque<Done> finished;
    bool drainPosted = false;

    // Worker-thread only.
    std::map<std::uint64_t, std::unique_ptr<Job>> running;

    void Start() {
        multi = curl_multi_init();
        thread = std::thread([this] { Loop(); });
    }

    void Submit(std::unique_ptr<Job> job) {
        std::lock_guard<std::mutex> lock(mutex);
        incoming.push_back(std::move(job));
        // Breaks Loop out of curl_multi_poll; without it a new job could wait up to the poll's
        // 1000 ms.
        curl_multi_wakeup(multi);
    }

    void Cancel(std::uint64_t id) {
        std::lock_guard<std::mutex> lock(mutex);
        aborts.push_back(id);
        curl_multi_wakeup(multi);
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop = true;
            if (multi) curl_multi_wakeup(multi);
        }
        // running belongs to the worker thread, so it's touched here only after the join. Jobs
        // still in incoming never went through Begin and hold no handle or file to release.
        if (thread.joinable()) thread.join();
        for (auto& [id, job] : running) Release(*job, false);
        running.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
        Job& j = *static_cast<Job*>(user);
        std::size_t len = size * n;
        // The cap is tested before the bytes are stored: with a cap of 1048576 and 1048000
        // received, a chunk of 1000 is refused, while one of 576 still fits. Returning 0 makes
        // libcurl fail the transfer, and overCap lets Ended give the real cause.
        if (j.received + len > j.options.maxBodyBytes) {
            j.overCap = true;
            return 0;
        }
        j.received += len;
        curl_off_t declared = -1;
        // Without a declared length, as in a chunked reply, progress isn't touched. The atomic is
        // shared with the request, and WatchLive reads it on the main thread.
        if (curl_easy_getinfo(j.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK && declared > 0)
            j.progress->store(std::min(1.0f, static_cast<float>(j.received) / static_cast<float>(declared)));
        if (j.file) {
            if (std::fwrite(data, 1, len, j.file) != len) return 0;
        } else {
            j.done.body.insert(j.done.body.end(), data, data + len);
        }
        return len;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
        Job& j = *static_cast<Job*>(user);
        std::string_view line(data, size * n);
        if (line.substr(0, 5) == "HTTP/") {
            // A new response (after a redirect or a 100): its headers replace the last ones.
            j.done.headers.clear();
            // The status line is kept as a provisional error: Ended clears it on success and
            // leaves it as the text of an HTTP failure.
            j.done.error = Trim(line);
        } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            j.done.headers.emplace_back(Lower(Trim(line.substr(0, colon))), Trim(line.substr(colon + 1)));
        }
        return size * n;
    }

    bool Begin(Job& j) {
        j.easy = curl_easy_init();
        if (!j.easy) return false;
        if (j.options.body == HttpBody::File) {
            // The body streams to a temporary, so an existing file at filePath stays untouched
            // until Release renames over it.
            j.temp = TempBeside(j.options.filePath);
            j.file = std::fopen(j.temp.c_str(), "wb");
            if (!j.file) {
                j.done.error = "cannot write " + j.temp;
                return false;
            }
        }
        CURL* e = j.easy;
        j.began = std::chrono::steady_clock::now();
        curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
        // Ties the transfer to the kind of scheme CheckAddress passed, so an http or https job
        // can't end up reading a local file.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, j.scheme == "file" ? "file" : "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Redirects are followed here, one checked hop at a time.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its timeouts, which don't mix with several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(j.options.connectTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(j.options.totalTimeoutSeconds * 1000));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &j);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &j);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, j.errbuf);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &j);
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    // Frees the handle; the streamed file is kept only when the transfer succeeded.
    void Release(Job& j, bool keepFile) {
        if (j.easy) {
            curl_multi_remove_handle(multi, j.easy);
            curl_easy_cleanup(j.easy);
            j.easy = nullptr;
        }
        if (j.file) {
            bool flushed = std::fclose(j.file) == 0;
            j.file = nullptr;
            std::error_code ec;
            if (keepFile && flushed) {
                // The rename comes after fclose has flushed the data. If it fails, the outcome
                // turns into a failure here, which is why Finish reads the outcome again after
                // Release.
                fs::rename(j.temp, j.options.filePath, ec);
                if (!ec) return;
                j.done.outcome = HttpOutcome::NetworkError;
                j.done.error = "cannot write " + j.options.filePath;
            }
            fs::remove(j.temp, ec);
        }
    }

    // A redirect hop: checked, then the same handle starts over at the new address.
    bool Redirect(Job& j, const char* target) {
        // Counted before the test: with kMaxRedirects at 3, the third hop passes and the fourth
        // ends the job.
        if (++j.redirects > kMaxRedirects) {
            j.done.error = "too many redirects";
            return false;
        }
        std::string scheme;
        // j.scheme still holds the scheme being left, which CheckAddress needs to notice a step
        // from https to http; it's updated afterwards.
        if (std::string why = CheckAddress(target, j.options, j.policy, j.scheme, scheme); !why.empty()) {
            j.done.error = why;
            return false;
        }
        j.url = target;
        j.scheme = scheme;
        j.received = 0;
        j.done.body.clear();
        j.done.headers.clear();
        // The redirect's own body may already be in the temporary; reopening it in "wb" mode
        // empties it so the next answer starts at byte 0. received went back to 0 for the same
        // reason.
        if (j.file && (std::fflush(j.file) != 0 || !std::freopen(j.temp.c_str(), "wb", j.file))) {
            j.file = nullptr;
            j.done.error = "cannot write " + j.temp;
            return false;
        }
        // The total timeout covers every hop.
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - j.began);
        // With a 30 s limit and 12 s spent, 18000 ms remain. A value of 0 must not reach libcurl,
        // where it means no limit at all.
        long left = static_cast<long>(j.options.totalTimeoutSeconds * 1000) - static_cast<long>(spent.count());
        if (left <= 0) {
            j.done.error = "timed out";
            return false;
        }
        curl_multi_remove_handle(multi, j.easy);
        curl_easy_setopt(j.easy, CURLOPT_URL, j.url.c_str());
        curl_easy_setopt(j.easy, CURLOPT_TIMEOUT_MS, left);
        return curl_multi_add_handle(multi, j.easy) == CURLM_OK;
    }

    // True when the job is over (its Done is filled).
    bool Ended(Job& j, CURLcode code) {
        Done& d = j.done;
        long status = 0;
        curl_easy_getinfo(j.easy, CURLINFO_RESPONSE_CODE, &status);
        d.status = status;
        if (code != CURLE_OK) {
            d.outcome = HttpOutcome::NetworkError;
            d.error = j.overCap ? OverCap(j.options.maxBodyBytes) : NetworkErrorText(code, j.errbuf);
            return true;
        }
        if (j.scheme == "file") {
            d.status = 0;
            d.outcome = HttpOutcome::Success;
            d.error.clear();
            return true;
        }
        char* target = nullptr;
        // A 3xx with no target, such as 304, falls through and ends as an HttpError. A refused hop
        // ends as a network error but keeps its 3xx status.
        if (status >= 300 && status < 400 && curl_easy_getinfo(j.easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target) {
            if (Redirect(j, target)) return false;
            d.outcome = HttpOutcome::NetworkError;
            return true;
        }
        if (status >= 200 && status < 300) {
            d.outcome = HttpOutcome::Success;
            d.error.clear();
        } else {
            d.outcome = HttpOutcome::HttpError;
            if (d.error.empty()) d.error = StatusLine(status);
        }
        return true;
    }

    void Finish(std::unique_ptr<Job> job) {
        Job& j = *job;
        bool ok = j.done.outcome == HttpOutcome::Success;
        Release(j, ok);
        if (j.done.outcome != HttpOutcome::Success) j.done.body.clear();
        j.done.id = j.id;
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(std::move(j.done));
        finishedCv.notify_all();
        PostDrainLocked();
    }

    // One drain at a time is posted; it runs in phase 6 unless the client went first.
    void PostDrainLocked() {
        // The caller holds the mutex. Results that arrive while a drain is pending share it, until
        // TakeFinished clears the flag.
        if (drainPosted || finished.empty()) return;
        drainPosted = true;
        // The posted call may run after the client is gone. Shutdown drops the client's reference,
        // lock() then yields nothing, and the raw client pointer isn't touched.
        std::weak_ptr<Worker> w = self;
        engine->PostMain([w] {
            if (auto s = w.lock()) s->client->Drain();
        });
    }

    void Loop() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> added;
            std::vector<std::uint64_t> cancelled;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stop) return;
                added.swap(incoming);
                cancelled.swap(aborts);
            }
            for (auto& job : added) {
                Job* j = job.get();
                running[j->id] = std::move(job);
                if (!Begin(*j)) {
                    j->done.outcome = HttpOutcome::NetworkError;
                    if (j->done.error.empty()) j->done.error = "transfer could not start";
                    // Taken out of the map first, as Finish destroys the Job; j stays valid for
                    // the erase because owned still holds it.
                    auto owned = std::move(running[j->id]);
                    running.erase(j->id);
                    Finish(std::move(owned));
                }
            }
            // Cancels come after additions: a job submitted and aborted between two passes is
            // already in running and gets released. The other order would miss it and let the
            // transfer run on. Ids already finished are skipped.
            for (std::uint64_t id : cancelled) {
                auto it = running.find(id);
                if (it == running.end()) continue;
                Release(*it->second, false);
                running.erase(it);
            }
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Job* j = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &j);
                // Copied out before Ended, since a redirect removes the handle and msg may not
                // outlive that.
                CURLcode code = msg->data.result;
                if (!j || !Ended(*j, code)) continue;
                auto owned = std::move(running[j->id]);
                running.erase(j->id);
                Finish(std::move(owned));
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    std::deque<Done> TakeFinished() {
        std::lock_guard<std::mutex> lock(mutex);
        // The pending drain is being served, so the next result has to post its own.
        drainPosted = false;
        return std::move(finished);
    }
    // Puts back what may not be delivered yet, ahead of what came since.
    void PutBack(std::deque<Done> rest) {
        std::lock_guard<std::mutex> lock(mutex);
        // Walked backwards to keep the order: putting back A, B before a waiting C pushes B, then
        // A, and leaves A, B, C.
        for (auto it = rest.rbegin(); it != rest.rend(); ++it) finished.push_front(std::move(*it));
        PostDrainLocked();
    }
};

// ---- requests ----

std::string HttpRequest::Header(const std::string& name) const {
    std::string want = Lower(name);
    for (const auto& [k, v] : headers_)
        if (k == want) return v;
    return {};
}

void HttpRequest::Abort() {
    if (client_) client_->Abort(*this);
}

void HttpRequest::SetOwner(Component* owner) {
    hasOwner_ = true;
    ownerComponent_ = owner;
}

void HttpRequest::SetOwner(GameObject* owner) {
    hasOwner_ = true;
    ownerObject_ = owner;
}

// ---- the client ----

HttpClient::HttpClient(Engine& engine) : engine_(engine) {
    // A function-local static runs curl_global_init once per process, however many clients are
    // made.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady) LogError("HttpClient: libcurl did not initialise; requests will fail");
    engine_.AddSystem(Phase::MainThread, [this] {
        // Runs first so that requests whose owner has gone are dropped before a scripted answer
        // could reach them.
        WatchLive();
        RunScripted();
    });
}

HttpClient::~HttpClient() { Shutdown(); }

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, HttpOptions options) {
    auto r = std::make_shared<HttpRequest>();
    r->url_ = url;
    r->options_ = options;
    if (shutDown_) {
        LogError("HttpClient: request after shutdown ignored: " + url);
        // Returned without entering live_, so it never completes; the caller sees Aborted at once.
        r->outcome_ = HttpOutcome::Aborted;
        r->error_ = "shut down";
        return r;
    }
    r->client_ = this;
    r->id_ = nextId_++;
    r->startFrame_ = engine_.clock().frameCount;
    live_[r->id_] = r;
    // A request made in frame 10 gets its answer in frame 11 at the earliest, refusals included.
    const long long next = r->startFrame_ + 1;

    Policy policy{allowLoopbackHttp_, allowedHosts_};
    std::string scheme;
    std::string why = CheckAddress(url, options, policy, {}, scheme);
    if (!why.empty() || (options.body == HttpBody::File && options.filePath.empty())) {
        if (why.empty()) why = "no file path for the body";
        local_.push_back({next, Done{r->id_, HttpOutcome::NetworkError, 0, why, {}, {}}});
        return r;
    }
    if (scripted_) {
        auto it = routes_.find(url);
        Done d{r->id_, HttpOutcome::NetworkError, 0, "no scripted route", {}, {}};
        long long due = next;
        if (it != routes_.end()) {
            const HttpScriptedRoute& route = it->second;
            // A `frames` of 0 or less counts as 1, so no answer comes in the starting frame.
            due = r->startFrame_ + std::max(1, route.frames);
            d.status = route.status;
            d.outcome = route.status >= 200 && route.status < 300 ? HttpOutcome::Success : HttpOutcome::HttpError;
            d.error = d.outcome == HttpOutcome::Success ? "" : StatusLine(route.status);
            if (!route.file.empty()) {
                // Read now, not when the answer falls due, so the route's file must exist at the
                // time of Get. The route's status is kept even when the file is missing.
                std::ifstream f(route.file, std::ios::binary);
                if (!f) {
                    d.outcome = HttpOutcome::NetworkError;
                    d.error = "file not found";
                } else {
                    d.body.assign(std::istreambuf_iterator<char>(f), {});
                }
            } else {
                d.body.assign(route.body.begin(), route.body.end());
            }
            if (d.body.size() > options.maxBodyBytes) {
                d.outcome = HttpOutcome::NetworkError;
                d.error = OverCap(options.maxBodyBytes);
            }
            if (d.outcome != HttpOutcome::Success) d.body.clear();
        }
        local_.push_back({due, std::move(d)});
        return r;
    }
    // The thread starts with the first real transfer, so a purely scripted client never has one.
    if (!worker_) {
        worker_ = std::make_shared<Worker>();
        worker_->self = worker_;
        worker_->engine = &engine_;
        worker_->client = this;
        worker_->Start();
    }
    auto job = std::make_unique<Worker::Job>();
    job->policy = std::move(policy);
    job->progress = r->received_;
    job->id = r->id_;
    job->url = url;
    job->scheme = scheme;
    job->options = options;
    worker_->Submit(std::move(job));
    return r;
}

void HttpClient::Abort(HttpRequest& r) {
    auto it = live_.find(r.id_);
    if (it == live_.end()) return;
    // live_ may hold the last reference; without this copy the erase could destroy r while it's
    // still in use.
    std::shared_ptr<HttpRequest> keep = it->second;
    live_.erase(it);
    r.client_ = nullptr;
    r.outcome_ = HttpOutcome::Aborted;
    r.error_ = "aborted";
    // The worker ignores ids it doesn't know, so scripted requests may pass here as well. An
    // answer still in local_ is dropped by Deliver.
    if (worker_) worker_->Cancel(r.id_);
    Trace::Get().Emit("http", {{"method", "GET"}, {"url", r.url_}, {"status", 0}, {"bytes", 0}, {"error", r.error_}});
}

void HttpClient::Shutdown() {
    shutDown_ = true;
    if (worker_) {
        // Joins the thread, so the worker can't touch the client or engine past this point. A
        // second Shutdown finds nothing left to do.
        worker_->Stop();
        worker_.reset();
    }
    for (auto& [id, r] : live_) {
        r->client_ = nullptr;
        r->outcome_ = HttpOutcome::Aborted;
        r->error_ = "shut down";
    }
    live_.clear();
    local_.clear();
}

bool HttpClient::WaitForWorker(std::chrono::milliseconds limit) {
    if (!worker_) return false;
    std::unique_lock<std::mutex> lock(worker_->mutex);
    return worker_->finishedCv.wait_for(lock, limit, [this] { return !worker_->finished.empty(); });
}

void HttpClient::WatchLive() {
    // Collected first because Abort erases from live_, which would break the loop over it.
    std::vector<std::shared_ptr<HttpRequest>> dead;
    for (auto& [id, r] : live_) {
        r->progress = r->received_->load();
        // hasOwner_ tells an owner that has gone from one never set. With both kinds set, the
        // request lives while either exists.
        if (r->hasOwner_ && !r->ownerComponent_ && !r->ownerObject_) dead.push_back(r);
    }
    for (auto& r : dead) Abort(*r);
}

void HttpClient::RunScripted() {
    const long long now = engine_.clock().frameCount;
    std::vector<Local> due;
    // The stable steps keep request order among answers due in the same frame. Due answers move to
    // a separate list first, as callbacks run by Deliver may call Get and grow local_.
    auto split = std::stable_partition(local_.begin(), local_.end(), [now](const Local& l) { return l.due <= now; });
    due.assign(std::make_move_iterator(local_.begin()), std::make_move_iterator(split));
    local_.erase(local_.begin(), split);
    std::stable_sort(due.begin(), due.end(), [](const Local& a, const Local& b) { return a.due < b.due; });
    for (Local& l : due) Deliver(l.done);
}

void HttpClient::Drain() {
    if (!worker_) return;
    const long long now = engine_.clock().frameCount;
    std::deque<Done> ready = worker_->TakeFinished();
    while (!ready.empty()) {
        auto it = live_.find(ready.front().id);
        // Stops instead of skipping, so later results don't overtake this one. Requests made this
        // frame wait for a later one.
        if (it != live_.end() && it->second->startFrame_ >= now) break;
        Done d = std::move(ready.front());
        ready.pop_front();
        Deliver(d);
        // A callback may have called Shutdown, which resets worker_; the remaining results are
        // then dropped.
        if (!worker_) return;
    }
    if (!ready.empty()) worker_->PutBack(std::move(ready));
}

void HttpClient::Deliver(Done& d) {
    auto it = live_.find(d.id);
    if (it == live_.end()) return;  // aborted meanwhile
    std::shared_ptr<HttpRequest> r = it->second;
    // Removed before Finish, so a callback sees inFlight without it and its Abort has no effect.
    live_.erase(it);
    r->client_ = nullptr;
    if (r->hasOwner_ && !r->ownerComponent_ && !r->ownerObject_) return;
    r->status_ = d.status;
    r->headers_ = std::move(d.headers);
    r->outcome_ = d.outcome;
    r->error_ = std::move(d.error);
    std::size_t bytes = d.body.size();
    if (r->outcome_ == HttpOutcome::Success) {
        switch (r->options_.body) {
            case HttpBody::Text: r->text_.assign(d.body.begin(), d.body.end()); break;
            case HttpBody::Bytes: r->bytes_ = std::move(d.body); break;
            case HttpBody::Texture: {
                DecodedImage img;
                std::string why;
                ImageLimits limits;
                limits.maxWidth = limits.maxHeight = r->options_.maxPictureSide;
                limits.maxBytes = r->options_.maxBodyBytes;
                if (DecodeImage(d.body, img, why, limits)) {
                    r->texture_ = Texture2D::FromDecoded(img);
                } else {
                    // The transfer itself worked, so status_ keeps its value, such as 200, though
                    // the outcome is a failure.
                    r->outcome_ = HttpOutcome::NetworkError;
                    r->error_ = "not a picture (" + why + ")";
                }
                break;
            }
            case HttpBody::File:
                // The worker already streamed it; a scripted answer is written here.
                if (scripted_) {
                    std::string why;
                    if (!WriteFileAtomically(r->options_.filePath, d.body, why)) {
                        r->outcome_ = HttpOutcome::NetworkError;
                        r->error_ = why;
                    }
                }
                break;
        }
    }
    if (r->outcome_ != HttpOutcome::Success) bytes = 0;
    Trace::Get().Emit("http", {{"method", "GET"}, {"url", r->url_}, {"status", r->status_}, {"bytes", bytes}, {"error", r->error_}});
    if (r->outcome_ != HttpOutcome::Success)
        LogWarning("http GET " + r->url_ + " failed: " + r->error_);
    // Comes last, so whatever waits on the request finds its result filled in.
    r->Finish();
}

}  // namespace engine
