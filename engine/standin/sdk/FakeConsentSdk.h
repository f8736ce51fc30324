// Stand-in for the user-consent SDK. Whether ads may be requested is kept
// between runs in a small file, written atomically on the main thread after
// the worker changed it, so a crash leaves the earlier answer.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceIds{};
};

struct ConsentScript {
    int frames = 1;
    std::string updateError{};       // requestInfoUpdate fails with this text
    std::string formError{};         // loadAndShowIfRequired fails with this text
    bool canRequestAdsAfterForm = true;
    std::string privacyFormError{};  // the privacy-options form's dismissal error
};

class FakeConsentSdk {
public:
    // An empty error text means success.
    using Callback = std::function<void(const std::string& error)>;

    // `stateFile` holds the kept state; empty: the default under the
    // persistent data folder.
    FakeConsentSdk(Engine& engine, std::string stateFile = {});
    ~FakeConsentSdk();
    static std::string DefaultStateFile();

    // SDK calls.
    bool canRequestAds() const;
    void requestInfoUpdate(const ConsentRequestParameters& params, Callback cb);
    void loadAndShowIfRequired(Callback cb);
    void showPrivacyOptionsForm(Callback cb);
    void reset();

    // Test API.
    // The state a run starts from, in place of the kept one; written only once it changes.
    void StartWith(bool canRequestAds);
    void Script(ConsentScript script);
    ConsentScript ScriptOf() const;
    // Parameters of the latest requestInfoUpdate.
    ConsentRequestParameters LastParameters() const;
    int UpdateCount() const;
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    void Answer(const char* event, Callback cb, const std::string& error);
    void SetCanRequestAds(bool v);
    void Save();

    std::string file_;
    mutable std::mutex mutex_;
    bool canRequestAds_ = false;
    bool dirty_ = false;
    ConsentScript script_;
    ConsentRequestParameters last_;
    int updates_ = 0;
    SdkWorker worker_;
};

}  // namespace engine
