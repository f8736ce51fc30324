/*
 * Keeps every accepted alert but only the newest handler, which a tap copies under the mutex and
 * then runs on the worker without it.
 */
#include "engine/standin/sdk/FakeAlertPlugin.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

FakeAlertPlugin::FakeAlertPlugin(Engine& engine) : worker_(engine, "AlertPlugin") {}

FakeAlertPlugin::~FakeAlertPlugin() { worker_.Stop(); }

void FakeAlertPlugin::showAlertView(const std::vector<std::string>& strings, std::function<void(int)> onButtonTapped) {
    // A refused alert is neither stored nor recorded, and the previous handler stays in place.
    if (strings.size() != 3 && strings.size() != 4) {
        LogError("showAlertView takes 3 or 4 strings, got " + std::to_string(strings.size()));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        alerts_.push_back(strings);
        handler_ = std::move(onButtonTapped);
    }
    worker_.RecordCall("showAlertView", {{"strings", strings}});
}

std::vector<std::vector<std::string>> FakeAlertPlugin::Alerts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return alerts_;
}

bool FakeAlertPlugin::TapButton(int index) {
    std::function<void(int)> cb;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (alerts_.empty()) return false;
        cb = handler_;
    }
    // The handler is called outside the lock, so it may show another alert, which replaces
    // handler_ but not this copy.
    worker_.FireEvent("onButtonTapped", {{"index", index}}, [&] {
        if (cb) cb(index);
    });
    return true;
}

}  // namespace engine
