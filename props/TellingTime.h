// A clock that says the device's time aloud when tapped: one voice clip a
// word, each starting when the one before it has ended.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "play/MyCollButton.h"

class TellingTime : public MyCollButton {
public:
    // True while silent; a tap is taken only then.
    bool isFinished = true;

    // Replaces the button's start hook, so the clock needs its collider in the scene.
    void Start() override;
    // Leaving the location cuts the speech short; the clock must speak again on return.
    void OnDisable() override;

    void TellTime();
    static std::vector<std::string> SpeakTime(int hour, int minute, bool iszh);
    // Chinese 0 reads "24": only the hour is ever 0 there.
    static std::vector<std::string> GetSayNumber(bool iszh, int number);

private:
    engine::Routine Speak(std::vector<std::string> words, bool iszh);
    engine::Coroutine speech_;
};
