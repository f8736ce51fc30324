#include "services/StandIns.h"

#include "engine/data/JsonNumber.h"
#include "engine/log/Log.h"

bool StandIns::Apply(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "\"standins\" must be an object";
        return false;
    }
    std::string badNumber;
    // An absent key counts as success and leaves `out` alone.
    auto num = [&](const char* k, auto& out) {
        if (!j.contains(k)) return true;
        engine::NumberError e = engine::JsonToNumber(j[k], out);
        // A number that cannot be stored gets its own message naming the key; a value of another
        // type falls through to the general message below.
        if (e != engine::NumberError::None && e != engine::NumberError::NotANumber)
            badNumber = std::string("\"standins\" value ") + k + " " + engine::DescribeNumberError(e, j[k]);
        return e == engine::NumberError::None;
    };
    auto flag = [&](const char* k, bool& out) {
        if (!j.contains(k)) return true;
        if (!j[k].is_boolean()) return false;
        out = j[k].get<bool>();
        return true;
    };
    // Starts from the current script, so settings left out keep their earlier values.
    StandInScript s = script;
    bool ok = num("adsLoaded", s.adsLoaded) && num("adOpenSeconds", s.adOpenSeconds) && flag("adFails", s.adFails) &&
              flag("rewardContentOpened", s.rewardContentOpened) && flag("analyticsReady", s.analyticsReady) &&
              num("analyticsReadyDelay", s.analyticsReadyDelay) && num("privacyDelayFrames", s.privacyDelayFrames) &&
              flag("promoReady", s.promoReady) && num("reviewResult", s.reviewResult) &&
              num("logoVideoSeconds", s.logoVideoSeconds);
    if (ok && j.contains("ratingChoice")) {
        if (j["ratingChoice"].is_string()) s.ratingChoice = j["ratingChoice"].get<std::string>();
        else ok = false;
    }
    if (!ok) {
        if (error) *error = badNumber.empty() ? "a \"standins\" value has the wrong type" : badNumber;
        return false;
    }
    // Must list each key read above: one missing here would be turned down as unknown even though
    // its value was read.
    static const char* known[] = {"adsLoaded", "adOpenSeconds", "adFails", "rewardContentOpened", "analyticsReady",
                                  "analyticsReadyDelay", "privacyDelayFrames", "promoReady", "reviewResult",
                                  "ratingChoice", "logoVideoSeconds"};
    for (auto& [k, _] : j.items()) {
        bool found = false;
        for (const char* kk : known) found = found || k == kk;
        if (!found) {
            if (error) *error = "unknown stand-in setting \"" + k + "\"";
            return false;
        }
    }
    script = s;
    return true;
}

void StandIns::RecordNative(const std::string& service, const std::string& call, nlohmann::ordered_json args) {
    engine::TraceRecord r = engine::TraceRecord::object();
    r["service"] = service;
    r["call"] = call;
    // Without arguments the record has no "args" key at all.
    if (!args.is_null()) r["args"] = std::move(args);
    engine::Trace::Get().Emit("native", std::move(r));
}
