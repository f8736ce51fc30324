/*
 * Keeps the state a test sets or inspects, such as the login flag, the pages opened and the init
 * count, under mutex_, and writes trace lines for the library calls. No call schedules an answer:
 * the one callback waits in verify_ until FireParentVerified runs it on the worker.
 */
#include "engine/standin/sdk/FakeUserLibrary.h"

#include <utility>

namespace engine {

FakeUserLibrary::FakeUserLibrary(Engine& engine) : worker_(engine, "UserLibrary") {}

FakeUserLibrary::~FakeUserLibrary() { worker_.Stop(); }

bool FakeUserLibrary::DoInit() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++inits_;
    }
    worker_.RecordCall("changeActivity");
    worker_.RecordCall("start");
    return true;
}

void FakeUserLibrary::Page(const char* call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pages_.emplace_back(call);
    }
    worker_.RecordCall(call);
}

void FakeUserLibrary::ShowUC() { Page("showUC"); }
void FakeUserLibrary::ShowPrivacy() { Page("showPrivacy"); }
void FakeUserLibrary::ShowProtocol() { Page("showProtocol"); }
void FakeUserLibrary::ShowFirstParentSetting() { Page("showFirstSetting"); }

bool FakeUserLibrary::IsLogined() const {
    bool v;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        v = logined_;
    }
    // Traced from the copied value after the lock is released, so the answer in the trace is the
    // one returned even if SetLogined runs in between.
    worker_.RecordCall("needLogin", {{"answer", v}});
    return v;
}

void FakeUserLibrary::ShowParentVerify(std::function<void()> onParentVerified) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        verify_ = std::move(onParentVerified);
    }
    worker_.RecordCall("needParentVerify");
}

void FakeUserLibrary::LogEvent(const std::string& name) { worker_.RecordCall("logEvent", {{"name", name}}); }

void FakeUserLibrary::LogEvent(const std::string& name, const std::string& property, const UserEventValue& value) {
    nlohmann::ordered_json v;
    // The visit assigns the held alternative itself, so JSON keeps its type: event "level" with
    // property "stars" and int 3 is traced as {"name":"level","stars":3}, not with the text "3".
    std::visit([&v](const auto& x) { v = x; }, value);
    worker_.RecordCall("logEvent", {{"name", name}, {property, v}});
}

void FakeUserLibrary::SetLogined(bool logined) {
    std::lock_guard<std::mutex> lock(mutex_);
    logined_ = logined;
}

std::vector<std::string> FakeUserLibrary::Pages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pages_;
}

int FakeUserLibrary::InitCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inits_;
}

bool FakeUserLibrary::VerifyPending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<bool>(verify_);
}

bool FakeUserLibrary::FireParentVerified() {
    std::function<void()> cb;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        cb = std::move(verify_);
        // A moved-from std::function has an unspecified state, so it is cleared explicitly. This
        // happens before the callback runs, so a new callback it passes to ShowParentVerify is
        // kept for the next fire.
        verify_ = nullptr;
    }
    if (!cb) return false;
    worker_.FireEvent("onParentVerified", {}, cb);
    return true;
}

}  // namespace engine
