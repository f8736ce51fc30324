// Log assertions shared by tests: whether a line of a level holds a fragment.
#pragma once

#include <string_view>

#include "engine/log/Log.h"

namespace test_support {

inline bool HasLogLine(engine::LogLevel level, std::string_view fragment) {
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace test_support
