// Log assertions by fragment: a line of the level whose text holds `part`.
#pragma once

#include <string_view>

#include "engine/log/Log.h"

inline bool HasLogLine(engine::LogLevel level, std::string_view part) {
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

inline int LogLineCount(engine::LogLevel level, std::string_view part) {
    int n = 0;
    for (const auto& l : engine::LogSink::Get().Lines())
        if (l.level == level && l.text.find(part) != std::string::npos) ++n;
    return n;
}
