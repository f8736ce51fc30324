/*
 * Records loading, alert, toast and store calls as state for the test to read back, then writes a
 * trace line for each once mutex_ is released. The lists only grow, in call order, and their
 * getters return copies, so a result does not change under its reader. ShowAlert also stores the
 * close listener, which FireClosed runs on the worker.
 */
#include "engine/standin/sdk/FakeUtilsLibrary.h"

#include <utility>

namespace engine {

FakeUtilsLibrary::FakeUtilsLibrary(Engine& engine) : worker_(engine, "UtilsLibrary") {}

FakeUtilsLibrary::~FakeUtilsLibrary() { worker_.Stop(); }

void FakeUtilsLibrary::SetLoading(bool shown) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loading_ = shown;
    }
    worker_.RecordCall(shown ? "showLoading" : "hideLoading");
}

void FakeUtilsLibrary::ShowLoading() { SetLoading(true); }
void FakeUtilsLibrary::HideLoading() { SetLoading(false); }

void FakeUtilsLibrary::ShowAlert(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons, std::function<void(int)> onClosed) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        alerts_.push_back({title, message, buttons});
        onClosed_ = std::move(onClosed);
        alertShown_ = true;
    }
    worker_.RecordCall("showAlert", {{"title", title}, {"message", message}, {"buttons", buttons}});
}

void FakeUtilsLibrary::ShowToast(const std::string& message, bool isLong) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        toasts_.push_back({message, isLong});
    }
    worker_.RecordCall("showToast", {{"message", message}, {"isLong", isLong}});
}

void FakeUtilsLibrary::GotoHuaweiMarket(const std::string& url) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        store_.push_back(url);
    }
    worker_.RecordCall("gotoHuaweiMarket", {{"url", url}});
}

bool FakeUtilsLibrary::LoadingShown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loading_;
}

std::vector<UtilsAlert> FakeUtilsLibrary::Alerts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return alerts_;
}

std::vector<UtilsToast> FakeUtilsLibrary::Toasts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return toasts_;
}

std::vector<std::string> FakeUtilsLibrary::StoreCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return store_;
}

bool FakeUtilsLibrary::FireClosed(int index) {
    std::function<void(int)> cb;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // alertShown_ decides the result, not the listener: an alert shown with an empty listener
        // still fires its event and returns true.
        if (!alertShown_) return false;
        // Copied rather than moved, so the same alert can be closed again until a later one
        // replaces the listener.
        cb = onClosed_;
    }
    // Capturing by reference holds because FireEvent returns only after the closure ran. The lock
    // is already released, so the listener may show another alert.
    worker_.FireEvent("OnClosed", {{"index", index}}, [&] {
        if (cb) cb(index);
    });
    return true;
}

}  // namespace engine
