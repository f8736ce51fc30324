// Log sink and trace recorder. Every back end reports here; tests read the
// stored lines, the scenario runner prints the trace as JSON lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void Log(LogLevel level, std::string_view text);

// Stores every log line; also forwards it to the trace.
class LogSink {
public:
    static LogSink& Get();
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }
    // Echo to standard error as lines arrive (off by default).
    void SetEcho(bool echo) { echo_ = echo; }
    void Add(LogLevel level, std::string_view text);

private:
    std::vector<LogLine> lines_;
    bool echo_ = false;
};

// One record of what the system did, with the frame and scaled time.
using TraceRecord = nlohmann::ordered_json;

// A float as the double with the same shortest text ("0.1", not
// "0.10000000149011612"), so traces read as the values were written.
double TraceFloat(float v);

class Trace {
public:
    static Trace& Get();
    // Appends {"frame","time","kind", ...fields}.
    void Emit(std::string_view kind, TraceRecord fields = TraceRecord::object());
    const std::vector<TraceRecord>& Records() const { return records_; }
    std::vector<TraceRecord> OfKind(std::string_view kind) const;
    void Clear() { records_.clear(); }
    // Called for each new record (the scenario runner prints it).
    void SetListener(std::function<void(const TraceRecord&)> listener) { listener_ = std::move(listener); }
    // Supplies frame and scaled time; set by the engine.
    void SetStamp(std::function<std::pair<long long, double>()> stamp) { stamp_ = std::move(stamp); }
    void SetEnabled(bool on) { enabled_ = on; }

private:
    std::vector<TraceRecord> records_;
    std::function<void(const TraceRecord&)> listener_;
    std::function<std::pair<long long, double>()> stamp_;
    bool enabled_ = true;
};

}  // namespace engine
