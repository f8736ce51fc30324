// Scripts of the maker-service stand-ins: what the headless run pretends the
// outside services do (ads loaded, how long an ad stays open, analytics
// readiness, privacy and tracking delays, the promo feed, review results).
// The facades read these; scenarios and tests set them.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

struct StandInScript {
    int adsLoaded = 0;            // interstitials available
    float adOpenSeconds = 1.0f;   // how long a shown ad stays open
    bool adFails = false;         // a shown ad reports failure instead of closing
    bool rewardContentOpened = true;
    bool analyticsReady = true;
    float analyticsReadyDelay = 0;  // seconds of real time before ready
    int privacyDelayFrames = 0;     // privacy and tracking steps report after N frames
    bool promoReady = false;
    int reviewResult = 0;
    std::string ratingChoice;        // "Rate it Now", "Remind Me Later" or empty
    float logoVideoSeconds = 0;      // 0: the logo ends the next frame
};

class StandIns : public engine::Service {
public:
    explicit StandIns(engine::Engine&) {}
    static StandIns& Get() { return engine::Engine::Current().GetService<StandIns>(); }
    StandInScript script;
    // Reads the known keys; unknown keys are reported through `error`.
    bool Apply(const nlohmann::json& j, std::string* error);
    // Records a call made to an outside service ("native" trace kind).
    static void RecordNative(const std::string& service, const std::string& call, nlohmann::ordered_json args = {});
};
