// The one place that decides which links the game may hand to the system.
//
// Allowed:
// - "market://details?id=<package>", whole with any further query ("&showAllReviews=true",
//   "&referrer=..."), where <package> is an Android package name: at least two '.'-separated segments
//   of [A-Za-z][A-Za-z0-9_]*; the query names one package only: a second "id" parameter (also spelt
//   with %-escapes) refuses the link;
// - "https://<host>/..." and "http://<host>/..." with a well-formed host, no user info and no explicit
//   port; when an allowed-host list is set, the host must be on it (exact match, ignoring ASCII case).
// Anything containing spaces, control characters, backslashes or non-ASCII bytes, anything longer than
// kMaxUrlLength, and every other scheme is refused. A refusal logs a warning and records
// {"url", "opened": false, "reason"} in the trace (kind "url"); an allowed link logs an info line,
// records {"url", "opened": true} and goes to the installed opener, if any.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct UrlVerdict {
    bool allowed = false;
    std::string reason;  // why it was refused; empty when allowed
};

class UrlGate {
public:
    static constexpr std::size_t kMaxUrlLength = 2048;
    // Receives each allowed link; `package` is the store package of a store intent, else empty.
    using Opener = std::function<void(const std::string& url, const std::string& package)>;

    static UrlGate& Get();
    // No host list (every well-formed host), no opener (tests).
    static void Reset();

    void SetAllowedHosts(std::vector<std::string> hosts);
    void AllowHost(std::string host);
    const std::vector<std::string>& AllowedHosts() const { return hosts_; }
    void SetOpener(Opener opener) { opener_ = std::move(opener); }

    // Judges without logging or opening.
    UrlVerdict Check(std::string_view url) const;
    bool Open(std::string_view url);
    // A view intent for a market link restricted to the store app `package` (e.g. "com.example.store").
    bool OpenStoreIntent(std::string_view url, std::string_view package);

private:
    bool Finish(std::string_view url, std::string_view package, const UrlVerdict& verdict);

    std::vector<std::string> hosts_;
    Opener opener_;
};

bool IsValidPackageName(std::string_view name);

// Why a market link ("market://details?...") must not be opened: no "id", a repeated "id", or an "id"
// that is not a package name. Empty when its query names exactly one valid package, or when `url` is
// not a market details link.
std::string MarketLinkProblem(std::string_view url);

// Shorthands for UrlGate::Get().
bool OpenURL(std::string_view url);
bool OpenStoreIntent(std::string_view url, std::string_view package);

}  // namespace engine
