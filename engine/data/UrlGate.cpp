/*
 * Judges links by scheme, package name and host, and hands the accepted ones to the installed
 * opener. Open and OpenStoreIntent take a verdict from Check, which has no side effects, and pass
 * it to Finish, where both outcomes are logged and traced. The free functions work on one
 * process-wide gate, so its host list and opener must be set before the links they should apply to
 * are opened.
 */
#include "engine/data/UrlGate.h"

#include "engine/data/Json.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr std::string_view kMarketPrefix = "market://details?id=";
constexpr std::string_view kMarketDetails = "market://details?";
constexpr std::string_view kHttpsPrefix = "https://";
constexpr std::string_view kHttpPrefix = "http://";
// Package names in the wild stay far below this.
constexpr std::size_t kMaxPackageLength = 255;
// Longer links are cut in log lines and trace records.
constexpr std::size_t kMaxShownLength = 256;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToLowerAscii(c);
    return out;
}

// Counts the characters since the last dot in `label`, so an empty label is caught at the next dot
// or at the end: "a..b", ".a" and "a." are all refused. A single label without a dot passes.
bool IsValidHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t label = 0;
    for (char c : host) {
        if (c == '.') {
            if (label == 0) return false;
            label = 0;
        } else if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-') {
            ++label;
        } else {
            return false;
        }
    }
    return label != 0;
}

// Cuts by bytes before sanitizing, so a multi-byte character split at the cut goes through
// SanitizeUtf8 too. A 300-byte link shows its first 256 bytes and "...".
std::string Shown(std::string_view url) {
    std::string text = SanitizeUtf8(url.substr(0, kMaxShownLength));
    if (url.size() > kMaxShownLength) text += "...";
    return text;
}

UrlVerdict Refuse(std::string reason) { return {false, std::move(reason)}; }

// Returns -1 for a character that is not a hex digit, which DecodedName tests before it combines
// two digits.
int HexValue(char c) {
    if (IsAsciiDigit(c)) return c - '0';
    c = ToLowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A parameter name as the store reads it: %-escapes decoded.
std::string DecodedName(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape needs two hex digits after the '%'; otherwise the '%' is copied as it is.
        // "%69d" gives 6 * 16 + 9 = 105, the letter i, and so decodes to "id".
        if (name[i] == '%' && i + 2 < name.size() && HexValue(name[i + 1]) >= 0 && HexValue(name[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(name[i + 1]) * 16 + HexValue(name[i + 2]));
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace

// Walks the '&'-separated parameters up to any '#' and counts those whose decoded name is "id".
// With "id=com.a.b&%69d=c.d" the count reaches 2 and the link is refused, although each value
// alone would be valid.
std::string MarketLinkProblem(std::string_view url) {
    if (!url.starts_with(kMarketDetails)) return {};
    std::string_view query = url.substr(kMarketDetails.size());
    query = query.substr(0, query.find('#'));
    int ids = 0;
    bool valid = true;
    while (true) {
        std::size_t amp = query.find('&');
        std::string_view param = query.substr(0, amp);
        std::size_t eq = param.find('=');
        if (DecodedName(param.substr(0, eq)) == "id") {
            ++ids;
            // The test for '=' must come first: without one, `eq + 1` wraps to 0 and the name
            // itself would be checked as the value. The value is not decoded, so an escape in it
            // makes the package name invalid.
            valid = valid && eq != std::string_view::npos && IsValidPackageName(param.substr(eq + 1));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    if (ids == 0) return "store link without a package id";
    if (ids > 1) return "store link names more than one package";
    if (!valid) return "invalid package name";
    return {};
}

bool IsValidPackageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPackageLength) return false;
    int segments = 0;
    std::size_t start = 0;
    // Runs one step past the last character so that the end closes the final segment as a dot
    // would. "com.example" closes segments at 3 and 11, giving the required two; a trailing dot
    // leaves an empty segment and fails.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '.') continue;
        std::string_view seg = name.substr(start, i - start);
        if (seg.empty() || !IsAsciiLetter(seg.front())) return false;
        for (char c : seg)
            if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
        ++segments;
        start = i + 1;
    }
    return segments >= 2;
}

UrlGate& UrlGate::Get() {
    static UrlGate gate;
    return gate;
}

// Assigns into the existing object, so references obtained from Get stay valid and see the cleared
// state.
void UrlGate::Reset() { Get() = UrlGate(); }

void UrlGate::SetAllowedHosts(std::vector<std::string> hosts) {
    hosts_.clear();
    for (auto& h : hosts) AllowHost(std::move(h));
}

void UrlGate::AllowHost(std::string host) {
    if (!IsValidHostName(host)) {
        LogWarning("UrlGate: " + QuoteJsonString(Shown(host)) + " is not a host name; not allowed");
        return;
    }
    // Stored in lower case because Check lowers the link's host and then compares exactly.
    hosts_.push_back(LowerAscii(host));
}

UrlVerdict UrlGate::Check(std::string_view url) const {
    if (url.empty()) return Refuse("empty link");
    if (url.size() > kMaxUrlLength) return Refuse("link too long");
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        // The unsigned cast matters where char is signed: byte 0xC3 would be negative there and be
        // reported as a control character.
        if (c <= 0x20 || c == 0x7F) return Refuse("space or control character");
        if (c >= 0x80) return Refuse("non-ASCII character");
        if (c == '\\') return Refuse("backslash");
    }

    if (url.starts_with(kMarketPrefix)) {
        std::string_view rest = url.substr(kMarketPrefix.size());
        std::size_t amp = rest.find('&');
        std::string_view package = rest.substr(0, amp);
        std::string_view tail = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp);
        if (!IsValidPackageName(package)) return Refuse("invalid package name");
        // Store links are opened whole, their query included (referrers, reviews), so that query
        // must not name a second package.
        (void)tail;
        if (std::string problem = MarketLinkProblem(url); !problem.empty()) return Refuse(std::move(problem));
        return {true, {}};
    }

    if (url.starts_with(kHttpsPrefix) || url.starts_with(kHttpPrefix)) {
        std::string_view rest = url.substr(url.starts_with(kHttpsPrefix) ? kHttpsPrefix.size() : kHttpPrefix.size());
        // The authority ends at the first '/', '?' or '#', or at the end of the link. An '@' or
        // ':' further on, in a path or query, is therefore no reason to refuse.
        std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
        if (authority.find('@') != std::string_view::npos) return Refuse("user info in link");
        if (authority.find(':') != std::string_view::npos) return Refuse("explicit port in link");
        if (!IsValidHostName(authority)) return Refuse("invalid host");
        std::string host = LowerAscii(authority);
        // No host list set: every well-formed host may be opened.
        if (hosts_.empty()) return {true, {}};
        for (const auto& allowed : hosts_)
            if (allowed == host) return {true, {}};
        return Refuse("host not allowed");
    }

    return Refuse("scheme not allowed");
}

// Log lines and the trace get the shortened text, while the opener gets the full link. The record
// is emitted before the opener runs, and the result is true for an allowed link even with no
// opener installed.
bool UrlGate::Finish(std::string_view url, std::string_view package, const UrlVerdict& verdict) {
    std::string shown = Shown(url);
    TraceRecord record = TraceRecord::object();
    record["url"] = shown;
    if (!package.empty()) record["package"] = Shown(package);
    record["opened"] = verdict.allowed;
    if (!verdict.allowed) {
        record["reason"] = verdict.reason;
        LogWarning("OpenURL refused (" + verdict.reason + "): " + QuoteJsonString(shown));
        Trace::Get().Emit("url", std::move(record));
        return false;
    }
    LogInfo(package.empty() ? "OpenURL: " + shown : "OpenURL: " + shown + " in " + std::string(package));
    Trace::Get().Emit("url", std::move(record));
    if (opener_) opener_(std::string(url), std::string(package));
    return true;
}

bool UrlGate::Open(std::string_view url) { return Finish(url, {}, Check(url)); }

bool UrlGate::OpenStoreIntent(std::string_view url, std::string_view package) {
    UrlVerdict verdict = Check(url);
    // Each further test runs only while the verdict is still allowed, so the first reason for
    // refusal is the one reported.
    if (verdict.allowed && !url.starts_with(kMarketPrefix)) verdict = Refuse("store intent needs a market link");
    if (verdict.allowed && !IsValidPackageName(package)) verdict = Refuse("invalid store package");
    return Finish(url, package, verdict);
}

bool OpenURL(std::string_view url) { return UrlGate::Get().Open(url); }

bool OpenStoreIntent(std::string_view url, std::string_view package) {
    return UrlGate::Get().OpenStoreIntent(url, package);
}

}  // namespace engine
