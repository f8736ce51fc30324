// Stand-in for the outside native alert plugin: alerts of {title, message,
// button} or {title, message, button 1, button 2}; the test taps a button
// index on the plugin's thread.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/standin/sdk/SdkWorker.h"

namespace engine {

class FakeAlertPlugin {
public:
    explicit FakeAlertPlugin(Engine& engine);
    ~FakeAlertPlugin();

    // Anything but 3 or 4 strings is refused with an error line.
    void showAlertView(const std::vector<std::string>& strings, std::function<void(int index)> onButtonTapped);

    std::vector<std::vector<std::string>> Alerts() const;
    // Runs the latest alert's handler with `index` on the plugin's thread and
    // returns after it ran; false when no alert was shown.
    bool TapButton(int index);
    std::thread::id workerId() const { return worker_.workerId(); }

private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> alerts_;
    std::function<void(int)> handler_;
    SdkWorker worker_;
};

}  // namespace engine
