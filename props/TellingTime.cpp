/*
 * Speaks the current time as a chain of voice clips. A click leads to TellTime, which reads the
 * clock, has SpeakTime turn hour and minute into clip names, and starts Speak to play them in
 * turn. isFinished guards the whole path: it drops when speech starts and rises when Speak ends or
 * the component is disabled.
 */
#include "props/TellingTime.h"

#include "engine/audio/AudioClip.h"
#include "engine/asset/Resources.h"
#include "engine/time/WallClock.h"
#include "frame/AudioManager.h"
#include "frame/DontDestory.h"

namespace {
constexpr const char* kZhPrefix = "time/sd_";
constexpr const char* kEnPrefix = "time/en_sd_";
}  // namespace

void TellingTime::Start() { OnMouseClick.Add(this, &TellingTime::TellTime); }

void TellingTime::OnDisable() {
    // Switching only the component off would leave the routine running.
    StopCoroutine(speech_);
    speech_ = {};
    // A stopped routine never reaches its own last line, so the flag is raised here; otherwise
    // later taps would be ignored.
    isFinished = true;
}

void TellingTime::TellTime() {
    if (!isFinished) return;
    isFinished = false;
    // Hour and minute come from one reading, so they can't straddle a change of hour.
    const engine::DateTime now = engine::WallClock::Now();
    const bool iszh = DontDestory::Iszh();
    speech_ = StartCoroutine(Speak(SpeakTime(now.hour, now.minute, iszh), iszh), "Speak");
}

// Splits 0 to 59 into clip names. For 45, Chinese gives "4", "10", "5" and English "40", "5"; for
// 30, units is empty and they give "3", "10" and "30".
std::vector<std::string> TellingTime::GetSayNumber(bool iszh, int number) {
    if (number < 0 || number > 59) {
        engine::LogWarning("TellingTime: " + std::to_string(number) + " is no hour or minute; nothing is said");
        return {};
    }
    const std::string tens = std::to_string(number / 10);
    const std::string units = number % 10 != 0 ? std::to_string(number % 10) : std::string();
    std::vector<std::string> words;
    if (iszh) {
        if (number == 0) return {"24"};
        if (number <= 10) return {std::to_string(number)};
        if (number < 20) return {"10", units};
        words = {tens, "10"};
    } else {
        if (number <= 20) return {std::to_string(number)};
        words = {tens + "0"};
    }
    if (!units.empty()) words.push_back(units);
    return words;
}

// In Chinese 14:30 becomes time, 10, 4, dian, 3, 10, fen, and a zero minute is left out. In
// English 13:05 becomes now, 1, 5, pm.
std::vector<std::string> TellingTime::SpeakTime(int hour, int minute, bool iszh) {
    std::vector<std::string> words;
    auto append = [&words](const std::vector<std::string>& more) { words.insert(words.end(), more.begin(), more.end()); };
    if (iszh) {
        words.push_back("time");
        append(GetSayNumber(true, hour));
        words.push_back("dian");
        if (minute != 0) {
            append(GetSayNumber(true, minute));
            words.push_back("fen");
        }
    } else {
        words.push_back("now");
        append(GetSayNumber(false, hour >= 13 ? hour - 12 : hour));
        append(GetSayNumber(false, minute));
        words.push_back(hour < 12 ? "am" : "pm");
    }
    return words;
}

// Takes the words by value: the coroutine outlives the call in TellTime, whose temporary list
// would be gone by the next clip.
engine::Routine TellingTime::Speak(std::vector<std::string> words, bool iszh) {
    for (const std::string& word : words) {
        const std::string path = (iszh ? kZhPrefix : kEnPrefix) + word;
        std::shared_ptr<engine::AudioClip> clip = engine::Resources::Get().Load<engine::AudioClip>(path);
        AudioManager* audio = AudioManager::Instance();
        if (!clip || !audio) {
            engine::LogWarning("TellingTime: no clip " + path + "; the word is skipped");
            continue;
        }
        audio->PlaySound(clip, true, false);
        // A named wait: a temporary inside co_await is not reliably destroyed once by GCC 12.
        engine::Wait clipEnd = engine::WaitForSeconds(clip->length());
        co_await clipEnd;
    }
    // Reached even when every word was skipped, so missing clips don't block the next tap.
    isFinished = true;
}
