// A fresh engine and trace for the SDK fakes' tests, and what the fakes'
// callbacks saw: which thread they ran on, in the order they ran.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

// Written from the fakes' threads, read by the test once the command returned.
class CallLog {
public:
    void Add(std::string what) {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(what));
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Calls() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    std::vector<std::thread::id> Threads() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<std::thread::id> threads_;
};

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Trace::Get().Clear();
        engine::LogSink::Get().Clear();
    }
    // The native trace lines of one fake, each as "call name" or "event name".
    static std::vector<std::string> Native(const std::string& service) {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("native")) {
            if (r.value("service", "") != service) continue;
            out.push_back(r.contains("call") ? "call " + r["call"].get<std::string>()
                                             : "event " + r["event"].get<std::string>());
        }
        return out;
    }
    // Every callback ran on `worker`, never on the test's thread.
    static void ExpectAllOn(const CallLog& log, std::thread::id worker) {
        ASSERT_NE(worker, std::this_thread::get_id());
        for (auto id : log.Threads()) EXPECT_EQ(id, worker);
    }
    engine::Engine engine_;
};
