/*
 * Answers consent calls from a script: a call copies the current script, writes a trace line and
 * schedules its result on the worker, where Answer records the event and then runs the caller's
 * callback. One flag, whether ads may be requested, outlives the run: SetCanRequestAds marks it
 * dirty, and Save, run by the main hook, reset and the destructor, writes it only when dirty.
 * mutex_ guards the flag, the script and the request records, and is not held while a callback or
 * the file write runs.
 */
#include "engine/standin/sdk/FakeConsentSdk.h"

#include <utility>

#include "engine/data/AppPaths.h"
#include "engine/data/Files.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr std::size_t kStateCap = 4096;

const char* GeographyName(DebugGeography g) {
    switch (g) {
        case DebugGeography::Eea: return "EEA";
        case DebugGeography::NotEea: return "notEEA";
        default: return "disabled";
    }
}

}  // namespace

std::string FakeConsentSdk::DefaultStateFile() { return AppPaths::Get().PersistentDataPath() + "/sdk/consent.json"; }

FakeConsentSdk::FakeConsentSdk(Engine& engine, std::string stateFile)
    : file_(stateFile.empty() ? DefaultStateFile() : std::move(stateFile)), worker_(engine, "ConsentSdk") {
    if (File::Exists(file_)) {
        // With exceptions off, malformed text parses to a discarded value, which fails is_object,
        // so broken text and a wrongly typed flag both end in the warning with canRequestAds_
        // still false.
        auto j = nlohmann::json::parse(File::ReadAllText(file_, kStateCap), nullptr, false);
        if (j.is_object() && j.contains("canRequestAds") && j["canRequestAds"].is_boolean())
            canRequestAds_ = j["canRequestAds"].get<bool>();
        else
            LogWarning("consent state " + file_ + " is unreadable; ads may not be requested until consent is given again");
    }
    worker_.SetMainHook([this] { Save(); });
}

FakeConsentSdk::~FakeConsentSdk() {
    // Scheduled answers capture this, so the worker is stopped before the members go; the Save
    // after it writes a change the main hook has not picked up yet.
    worker_.Stop();
    Save();
}

void FakeConsentSdk::Save() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!dirty_) return;
        dirty_ = false;
    }
    // canRequestAds() takes mutex_ itself and std::mutex is not recursive, so the lock above must
    // be released first.
    nlohmann::json j = {{"canRequestAds", canRequestAds()}};
    if (!File::WriteAllText(file_, j.dump())) LogError("consent state could not be written to " + file_);
}

bool FakeConsentSdk::canRequestAds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return canRequestAds_;
}

void FakeConsentSdk::SetCanRequestAds(bool v) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The mark accumulates: a change to true and back to false before a save keeps it set, while
    // setting the value already held adds no write.
    dirty_ = dirty_ || canRequestAds_ != v;
    canRequestAds_ = v;
}

void FakeConsentSdk::Answer(const char* event, Callback cb, const std::string& error) {
    nlohmann::ordered_json args = nlohmann::ordered_json::object();
    if (!error.empty()) args["error"] = error;
    else args["canRequestAds"] = canRequestAds();
    worker_.RecordEvent(event, std::move(args));
    if (cb) cb(error);
}

void FakeConsentSdk::requestInfoUpdate(const ConsentRequestParameters& params, Callback cb) {
    ConsentScript s;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        last_ = params;
        ++updates_;
        s = script_;
    }
    worker_.RecordCall("requestInfoUpdate", {{"underAge", params.tagForUnderAgeOfConsent},
                                             {"debugGeography", GeographyName(params.debugGeography)},
                                             {"testDevices", params.testDeviceIds}});
    worker_.Schedule(s.frames, [this, cb = std::move(cb), error = s.updateError] { Answer("infoUpdated", cb, error); });
}

void FakeConsentSdk::loadAndShowIfRequired(Callback cb) {
    ConsentScript s = ScriptOf();
    worker_.RecordCall("loadAndShowIfRequired");
    worker_.Schedule(s.frames, [this, cb = std::move(cb), s] {
        // Set before Answer so that the event and the callback see the new value; a form error
        // leaves the flag as it was.
        if (s.formError.empty()) SetCanRequestAds(s.canRequestAdsAfterForm);
        Answer("formDismissed", cb, s.formError);
    });
}

void FakeConsentSdk::showPrivacyOptionsForm(Callback cb) {
    ConsentScript s = ScriptOf();
    worker_.RecordCall("showPrivacyOptionsForm");
    worker_.Schedule(s.frames, [this, cb = std::move(cb), error = s.privacyFormError] {
        Answer("privacyOptionsDismissed", cb, error);
    });
}

void FakeConsentSdk::reset() {
    SetCanRequestAds(false);
    worker_.RecordCall("reset");
    // On the worker the write is left to the main hook, and the dirty mark stays set until then.
    if (!worker_.OnWorker()) Save();
}

void FakeConsentSdk::StartWith(bool canRequestAds) {
    std::lock_guard<std::mutex> lock(mutex_);
    canRequestAds_ = canRequestAds;
}

void FakeConsentSdk::Script(ConsentScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_ = std::move(script);
}

ConsentScript FakeConsentSdk::ScriptOf() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return script_;
}

ConsentRequestParameters FakeConsentSdk::LastParameters() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
}

int FakeConsentSdk::UpdateCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return updates_;
}

}  // namespace engine
