// Local date and time of day. By default read from the system; a test or a
// scenario may set it, after which it runs on from that moment on the
// engine's unscaled time, so a replay sees the same clock on every run.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;   // 1-12
    int day = 1;     // 1-31
    int hour = 0;    // 0-23
    int minute = 0;  // 0-59
    int second = 0;  // 0-59
    bool operator==(const DateTime&) const = default;

    // A real calendar date and time of day.
    bool valid() const;
    // "YYYY-MM-DDThh:mm:ss", strictly; false (with `out` untouched) otherwise.
    static bool Parse(std::string_view text, DateTime& out);
    std::string ToString() const;
    // "hhmmss" on a 12-hour clock: 15:04:05 gives "030405", 00:30:00 gives "123000".
    std::string ToHhmmss12() const;
    // Whole seconds later (or earlier); carries into days, months and years.
    DateTime AddSeconds(long long seconds) const;
};

class WallClock : public Service {
public:
    explicit WallClock(Engine& engine) : engine_(engine) {}
    // The current engine's.
    static WallClock& Get();
    // The current engine's local time; the system's when there is no engine.
    static DateTime Now();

    DateTime now() const;
    // From now on the clock reads `start` plus the unscaled time since this call.
    // An invalid date logs an error and changes nothing.
    void Set(const DateTime& start);
    // Back to the system's clock.
    void UseSystem() { fixed_ = false; }
    bool isSet() const { return fixed_; }

    static DateTime SystemNow();

private:
    Engine& engine_;
    bool fixed_ = false;
    DateTime start_;
    double startUnscaled_ = 0;
};

}  // namespace engine
