// Stand-in for the maker's utility library: the loading indicator, alerts,
// toasts and the alternate store. The test closes the latest alert from the
// library's thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

struct UtilsAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

struct UtilsToast {
    std::string message;
    bool isLong = false;
};

class FakeUtilsLibrary {
public:
    explicit FakeUtilsLibrary(Engine& engine);
    ~FakeUtilsLibrary();

    void ShowLoading();
    void HideLoading();
    // The close listener is the latest alert's: a later alert replaces it.
    void ShowAlert(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                   std::function<void(int index)> onClosed);
    void ShowToast(const std::string& message, bool isLong);
    void GotoHuaweiMarket(const std::string& url);

    bool LoadingShown() const;
    std::vector<UtilsAlert> Alerts() const;
    std::vector<UtilsToast> Toasts() const;
    std::vector<std::string> StoreCalls() const;
    // Runs the latest alert's OnClosed(index) on the library's thread and
    // returns after it ran; false when no alert was shown.
    bool FireClosed(int index);
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    void SetLoading(bool shown);

    mutable std::mutex mutex_;
    bool loading_ = false;
    std::vector<UtilsAlert> alerts_;
    std::vector<UtilsToast> toasts_;
    std::vector<std::string> store_;
    std::function<void(int)> onClosed_;
    bool alertShown_ = false;
    SdkWorker worker_;
};

}  // namespace engine
