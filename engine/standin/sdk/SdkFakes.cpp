#include "engine/standin/sdk/SdkFakes.h"

#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>

#include "engine/data/JsonNumber.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads one object of the settings; the first problem found is kept.
class Reader {
public:
    // j and problem are held by reference and must outlive the Reader; where is the dotted path
    // used in messages, such as sdk.review.
    Reader(const json& j, std::string where, std::string& problem) : j_(j), where_(std::move(where)), problem_(problem) {
        if (!j_.is_object()) Fail("must be an object");
    }
    bool ok() const { return problem_.empty(); }
    void Known(std::initializer_list<const char*> keys) {
        if (!ok()) return;
        // A misspelt key is an error rather than ignored: "frame" in the review section gives
        // unknown setting "sdk.review.frame".
        for (auto& [k, _] : j_.items()) {
            bool found = false;
            for (const char* key : keys) found = found || k == key;
            if (!found) {
                problem_ = "unknown setting \"" + where_ + "." + k + "\"";
                return;
            }
        }
    }
    void Frames(int& out) {
        if (!Has("frames")) return;
        // The limits passed are 0 and 1000000, so -1 in the review section is reported as
        // sdk.review.frames followed by the description of the error.
        if (NumberError e = JsonToNumber(j_["frames"], out, 0, 1000000); e != NumberError::None)
            problem_ = where_ + ".frames " + DescribeNumberError(e, j_["frames"]);
    }
    void Flag(const char* key, bool& out) {
        if (!Has(key)) return;
        if (!j_[key].is_boolean()) return Fail(key, "must be true or false");
        out = j_[key].get<bool>();
    }
    void Text(const char* key, std::string& out) {
        if (!Has(key)) return;
        if (!j_[key].is_string()) return Fail(key, "must be a string");
        out = j_[key].get<std::string>();
    }
    // A name turned into its value by `parse`.
    template <class E>
    void Name(const char* key, E& out, bool (*parse)(const std::string&, E&)) {
        std::string name;
        Text(key, name);
        // Text has already reported a value that is not a string, and ok() is then false. Without
        // the Has test a missing key would be parsed as an empty name.
        if (ok() && Has(key) && !parse(name, out)) Fail(key, "\"" + name + "\" is not a known value");
    }
    bool Has(const char* key) const { return ok() && j_.contains(key); }
    // operator[] on a const json needs the key to exist, so Has must have answered true first.
    const json& At(const char* key) const { return j_[key]; }
    std::string Where(const char* key) const { return where_ + "." + key; }

private:
    void Fail(const std::string& what) { problem_ = where_ + " " + what; }
    void Fail(const char* key, const std::string& what) { problem_ = where_ + "." + key + " " + what; }
    const json& j_;
    std::string where_;
    std::string& problem_;
};

// s arrives as the pool's current script and comes back with only the settings present replaced;
// nullopt means a problem was reported.
std::optional<AdLoadScript> ReadAdPool(const json& j, const std::string& where, AdLoadScript s, std::string& problem) {
    Reader r(j, where, problem);
    r.Known({"frames", "manual", "error", "responseInfo"});
    r.Frames(s.frames);
    r.Flag("manual", s.manual);
    r.Text("error", s.error);
    r.Text("responseInfo", s.responseInfo);
    if (!r.ok()) return std::nullopt;
    return s;
}

}  // namespace

bool SdkFakes::Apply(const json& j, std::string* error) {
    std::string problem;
    Reader top(j, "sdk", problem);
    top.Known({"ads", "consent", "analytics", "review", "appOpen", "user", "meta"});

    // Everything is read first and applied only when all of it is right.
    std::vector<std::function<void()>> apply;
    if (top.Has("ads")) {
        Reader r(top.At("ads"), "sdk.ads", problem);
        r.Known({"interstitial", "rewarded"});
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
            const char* key = AdKindName(kind);
            if (!r.Has(key)) continue;
            if (auto s = ReadAdPool(r.At(key), r.Where(key), ads.ScriptOf(kind), problem))
                apply.push_back([this, kind, s = *s] { ads.Script(kind, s); });
        }
    }
    if (top.Has("consent")) {
        Reader r(top.At("consent"), "sdk.consent", problem);
        r.Known({"canRequestAds", "frames", "updateError", "formError", "canRequestAdsAfterForm", "privacyFormError"});
        // Starting from the current script means a section changes only what it names:
        // {"updateError":"x"} keeps frames and formError. The other scripted sections work the
        // same way.
        ConsentScript s = consent.ScriptOf();
        // Stays empty when the setting is absent, so the consent flag is then left as it is
        // instead of being set to false.
        std::optional<bool> start;
        if (r.Has("canRequestAds")) {
            bool v = false;
            r.Flag("canRequestAds", v);
            start = v;
        }
        r.Frames(s.frames);
        r.Text("updateError", s.updateError);
        r.Text("formError", s.formError);
        r.Flag("canRequestAdsAfterForm", s.canRequestAdsAfterForm);
        r.Text("privacyFormError", s.privacyFormError);
        apply.push_back([this, s, start] {
            consent.Script(s);
            if (start) consent.StartWith(*start);
        });
    }
    if (top.Has("analytics")) {
        Reader r(top.At("analytics"), "sdk.analytics", problem);
        r.Known({"status", "frames"});
        AnalyticsScript s = analytics.ScriptOf();
        r.Name("status", s.status, ParseDependencyStatus);
        r.Frames(s.frames);
        apply.push_back([this, s] { analytics.Script(s); });
    }
    if (top.Has("review")) {
        Reader r(top.At("review"), "sdk.review", problem);
        r.Known({"frames", "requestError", "launchError"});
        ReviewScript s = review.ScriptOf();
        r.Frames(s.frames);
        r.Name("requestError", s.requestError, ParseReviewError);
        r.Name("launchError", s.launchError, ParseReviewError);
        apply.push_back([this, s] { review.Script(s); });
    }
    if (top.Has("appOpen")) {
        Reader r(top.At("appOpen"), "sdk.appOpen", problem);
        r.Known({"frames", "splashFailure", "openAdFailure", "background", "fromBackground"});
        AppOpenScript s = appOpen.ScriptOf();
        r.Frames(s.frames);
        r.Text("splashFailure", s.splashFailure);
        r.Text("openAdFailure", s.openAdFailure);
        r.Flag("background", s.background);
        r.Flag("fromBackground", s.fromBackground);
        apply.push_back([this, s] { appOpen.Script(s); });
    }
    if (top.Has("user")) {
        Reader r(top.At("user"), "sdk.user", problem);
        r.Known({"logined"});
        bool logined = false;
        // Without this test a user section that lacks the setting would set the login state to
        // false.
        bool has = r.Has("logined");
        r.Flag("logined", logined);
        if (has) apply.push_back([this, logined] { user.SetLogined(logined); });
    }
    if (top.Has("meta")) {
        Reader r(top.At("meta"), "sdk.meta", problem);
        std::map<std::string, std::string> values;
        // A meta value that is not an object has already been reported, and iterating over it
        // could replace that message. Keys are free here, so there is no Known call.
        if (r.ok())
            for (auto& [k, v] : top.At("meta").items()) {
                if (!v.is_string()) {
                    problem = "sdk.meta." + k + " must be a string";
                    break;
                }
                values[k] = v.get<std::string>();
            }
        // Set adds or overwrites single keys, so entries from an earlier Apply that are not named
        // again remain.
        apply.push_back([this, values] {
            for (auto& [k, v] : values) meta.Set(k, v);
        });
    }
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    for (auto& f : apply) f();
    return true;
}

}  // namespace engine
