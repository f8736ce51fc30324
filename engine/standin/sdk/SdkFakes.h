// Every SDK fake of a run, made with the engine and gone with it (workers
// joined). The real facades' Linux clients forward here; a scenario scripts
// them through its "sdk" settings (docs/scenario-format.md).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/standin/sdk/FakeAdSdk.h"
#include "engine/standin/sdk/FakeAlertPlugin.h"
#include "engine/standin/sdk/FakeAnalyticsSdk.h"
#include "engine/standin/sdk/FakeAppOpenAdSdk.h"
#include "engine/standin/sdk/FakeConsentSdk.h"
#include "engine/standin/sdk/FakeReviewSdk.h"
#include "engine/standin/sdk/FakeUserLibrary.h"
#include "engine/standin/sdk/FakeUtilsLibrary.h"

namespace engine {

class SdkFakes : public Service {
public:
    explicit SdkFakes(Engine& engine)
        : ads(engine), consent(engine), analytics(engine), review(engine), appOpen(engine), user(engine), utils(engine),
          alert(engine) {}
    // Of the current engine.
    static SdkFakes& Get() { return Engine::Current().GetService<SdkFakes>(); }

    // Reads an "sdk" settings object; on a wrong key or value nothing is
    // applied and `error` names it.
    bool Apply(const nlohmann::json& j, std::string* error);

    FakeAdSdk ads;
    FakeConsentSdk consent;
    FakeAnalyticsSdk analytics;
    FakeReviewSdk review;
    FakeAppOpenAdSdk appOpen;
    FakeUserLibrary user;
    FakeUtilsLibrary utils;
    FakeAlertPlugin alert;
    FakeMetaData meta;
};

}  // namespace engine
