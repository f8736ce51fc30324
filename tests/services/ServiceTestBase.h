// A fresh engine, preferences store, app info, language cache, link gate and
// recorders for each test of the maker-service stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "services/StandIns.h"
#include "frame/DontDestory.h"

class ServiceTestBase : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so each test gets its own engine,
    // which already exists when SetUp runs.
    engine::Engine e;

    // Derived fixtures must call this before their own set-up, because it resets the link gate and
    // empties the log and the trace.
    void SetUp() override {
        engine::Preferences::Install(nullptr);
        engine::AppInfo::Reset();
        engine::UrlGate::Reset();
        DontDestory::ResetIszhCache();
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
    }
    // App info, link gate and language cache outlive the fixture. Resetting them here keeps a
    // changed language or an opener that points into this test from reaching the next one.
    void TearDown() override {
        engine::AppInfo::Reset();
        engine::UrlGate::Reset();
        DontDestory::ResetIszhCache();
    }

    StandInScript& script() { return StandIns::Get().script; }

    // "native" records of one service and call.
    std::vector<engine::TraceRecord> Native(const std::string& service, const std::string& call) const {
        // The result holds copies, so clearing the trace afterwards does not change it.
        std::vector<engine::TraceRecord> out;
        for (const auto& r : engine::Trace::Get().OfKind("native"))
            if (r["service"] == service && r["call"] == call) out.push_back(r);
        return out;
    }
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("analytics")) out.push_back(r["name"].get<std::string>());
        return out;
    }
    static bool Logged(const std::string& text, engine::LogLevel level) {
        return engine::LogSink::Get().Contains(text, level);
    }
};
