/*
 * Supplies the local date and time, either from the system or from a set start moved on by the
 * engine's unscaled time. Set stores the start together with the engine time of the call, and
 * now() adds the whole seconds passed since then through AddSeconds. Calendar work such as month
 * lengths and leap years is left to std::chrono. DateTime carries no time zone and no fraction of
 * a second.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/log/Log.h"

namespace engine {

namespace {

namespace chr = std::chrono;

chr::sys_days Days(const DateTime& d) {
    return chr::sys_days(chr::year(d.year) / chr::month(static_cast<unsigned>(d.month)) /
                         chr::day(static_cast<unsigned>(d.day)));
}

// The caller must have checked that the digits lie inside the text; `out` is written only when all
// of them are digits.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
    int v = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

bool DateTime::valid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    // The ranges above let 31 April and 29 February through; the calendar check refuses them where
    // the month or year has no such day.
    return (chr::year(year) / chr::month(static_cast<unsigned>(month)) / chr::day(static_cast<unsigned>(day))).ok();
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
    // 0123456789012345678
    // YYYY-MM-DDThh:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':')
        return false;
    // Filled apart from `out`, so a failure halfway leaves the caller's value alone.
    DateTime d;
    if (!ReadNumber(text, 0, 4, d.year) || !ReadNumber(text, 5, 2, d.month) || !ReadNumber(text, 8, 2, d.day) ||
        !ReadNumber(text, 11, 2, d.hour) || !ReadNumber(text, 14, 2, d.minute) || !ReadNumber(text, 17, 2, d.second))
        return false;
    if (!d.valid()) return false;
    out = d;
    return true;
}

std::string DateTime::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::string DateTime::ToHhmmss12() const {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int h = hour % 12 == 0 ? 12 : hour % 12;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", h, minute, second);
    return buf;
}

DateTime DateTime::AddSeconds(long long seconds) const {
    long long total = (static_cast<long long>(hour) * 60 + minute) * 60 + second + seconds;
    // Rounds down for negative totals, where plain division would round towards zero. One second
    // before midnight's 00:00:00 gives total -1, a shift of -1 day and a rest of 86399, which is
    // 23:59:59 the day before.
    long long dayShift = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long rest = total - dayShift * 86400;
    chr::year_month_day ymd(Days(*this) + chr::days(dayShift));
    DateTime d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest / 60 % 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

WallClock& WallClock::Get() { return Engine::Current().GetService<WallClock>(); }

DateTime WallClock::Now() { return Engine::HasCurrent() ? Get().now() : SystemNow(); }

DateTime WallClock::SystemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // If the conversion fails, the result is the default DateTime, 1970-01-01 00:00:00.
    if (!::localtime_r(&t, &local)) return {};
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is held at 59 so
    // the result stays valid.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

DateTime WallClock::now() const {
    if (!fixed_) return SystemNow();
    // Measured from the start each time, not added up call by call, so rounding does not build up.
    double since = engine_.clock().unscaledTime - startUnscaled_;
    // A hair of slack: 60 frames of 1/60 s in float sum just short of one second.
    return start_.AddSeconds(static_cast<long long>(std::floor(since + 1e-6)));
}

void WallClock::Set(const DateTime& start) {
    if (!start.valid()) {
        LogError("WallClock.Set: " + start.ToString() + " is not a valid date and time; ignored");
        return;
    }
    fixed_ = true;
    start_ = start;
    startUnscaled_ = engine_.clock().unscaledTime;
}

}  // namespace engine
