// Stand-in for the maker's kids' library: the user-centre, privacy and
// protocol pages, the login state, parental verification and its native
// analytics. The test fires the verified callback from the library's thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

using UserEventValue = std::variant<std::string, int, float, double, bool>;

class FakeUserLibrary {
public:
    explicit FakeUserLibrary(Engine& engine);
    ~FakeUserLibrary();

    // Always succeeds.
    bool DoInit();
    void ShowUC();
    void ShowPrivacy();
    void ShowProtocol();
    void ShowFirstParentSetting();
    bool IsLogined() const;
    // Keeps `onParentVerified` until the test fires it; a later call replaces it.
    void ShowParentVerify(std::function<void()> onParentVerified);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& property, const UserEventValue& value);

    void SetLogined(bool logined);
    // Page calls in order ("showUC", "showPrivacy", "showProtocol", "showFirstSetting").
    std::vector<std::string> Pages() const;
    int InitCount() const;
    bool VerifyPending() const;
    // Runs the kept callback once on the library's thread and returns after
    // it ran; false when none is kept.
    bool FireParentVerified();
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    void Page(const char* call);

    mutable std::mutex mutex_;
    bool logined_ = false;
    int inits_ = 0;
    std::vector<std::string> pages_;
    std::function<void()> verify_;
    mutable SdkWorker worker_;  // const queries still write their trace line
};

}  // namespace engine
