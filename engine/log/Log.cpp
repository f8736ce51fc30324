/*
 * Keeps log lines and trace records in memory. The free functions pass through Log to the single
 * LogSink, which stores the line, echoes it if asked, and emits a "log" record; the single Trace
 * then stamps, stores and hands on that record. Clearing one store leaves the other as it was.
 */
#include "engine/log/Log.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log(LogLevel level, std::string_view text) { LogSink::Get().Add(level, text); }
void LogInfo(std::string_view text) { Log(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Log(LogLevel::Warning, text); }
void LogError(std::string_view text) { Log(LogLevel::Error, text); }

LogSink& LogSink::Get() {
    static LogSink sink;
    return sink;
}

void LogSink::Add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    // The precision argument bounds the print, since a string_view need not end in a zero byte.
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    TraceRecord r = TraceRecord::object();
    r["level"] = LogLevelName(level);
    r["text"] = std::string(text);
    Trace::Get().Emit("log", std::move(r));
}

// Compares whole lines: part of a line's text does not match.
bool LogSink::Contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogSink::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

double TraceFloat(float v) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, but no terminator; one byte of
    // the buffer is held back for the zero strtod needs.
    auto res = std::to_chars(buf, buf + sizeof(buf) - 1, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

Trace& Trace::Get() {
    static Trace trace;
    return trace;
}

void Trace::Emit(std::string_view kind, TraceRecord fields) {
    if (!enabled_) return;
    TraceRecord r = TraceRecord::object();
    // Until a stamp is set, records carry frame 0 and time 0.
    auto [frame, time] = stamp_ ? stamp_() : std::pair<long long, double>{0, 0.0};
    r["frame"] = frame;
    r["time"] = TraceFloat(static_cast<float>(time));
    r["kind"] = std::string(kind);
    // The stamp is what orders the trace; a record's own fields never replace it.
    if (fields.is_object())
        for (auto& [k, v] : fields.items())
            if (k != "frame" && k != "time" && k != "kind") r[k] = v;
    records_.push_back(r);
    // The listener gets a reference into the stored list, which later records may move, so it must
    // copy what it wants to keep.
    if (listener_) listener_(records_.back());
}

std::vector<TraceRecord> Trace::OfKind(std::string_view kind) const {
    std::vector<TraceRecord> out;
    // Emit gives each record a kind, so the lookup finds one.
    for (const auto& r : records_)
        if (r["kind"] == kind) out.push_back(r);
    return out;
}

}  // namespace engine
