/*
 * Maps a tween's progress from 0 to 1 onto an eased value, and turns numbers and names into Ease
 * values. EvaluateEase settles the end points and the default first, then picks one formula; the
 * power and bounce curves share the helpers above it. The default ease is one process-wide value
 * that Unset and failed lookups fall back on, so changing it alters later results of both.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Math.h"

namespace engine {

namespace {

Ease g_defaultEase = Ease::OutQuad;

// Four arcs of one parabola, each shifted sideways and raised so that neighbours meet at 1, the
// floor of the bounce. For t = 0.5 the second arc applies: t becomes about -0.045, and 7.5625 * t
// * t + 0.75 gives about 0.766.
float BounceOut(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) { return Pow(t, n); }
// The In curve turned round both ways, so it starts fast and settles at 1.
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
float InOutPow(float t, int n) {
    // The factor makes both halves meet at 0.5: with n = 3 and t = 0.5, 4 * 0.125 is 0.5, and the
    // second half also gives 1 - 1/2.
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

}  // namespace

Ease DefaultEase() { return g_defaultEase; }

// Unset stands for the default itself, so it cannot be stored as one; it restores OutQuad instead.
void SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }

float EvaluateEase(Ease ease, float t) {
    // Makes the ends exact and holds progress outside the range. Some formulas miss them: InExpo
    // at 0 would give 2^-10, about 0.001, and a tween would start with a small jump.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The stored default is not Unset, so the Unset case below only completes the switch.
    if (ease == Ease::Unset) ease = g_defaultEase;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1;
    constexpr float c4 = 2 * kPi / 3;
    constexpr float c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
        // The elastic curves leave the 0 to 1 range on the way; at t = 0.1 this gives about 1.25.
        // Callers must not rely on a bounded result.
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * Pow(t - 1, 3) + c1 * Pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (Pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (Pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        // The Out bounce played backwards and upside down.
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
        // BounceOut(0.5)) / 2, about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no enumerator, which is then treated as linear.
    return t;
}

Ease EaseFromInt(int value) {
    Ease e = g_defaultEase;
    if (!TryEnumFromInt(value, e)) {
        LogWarning("Unknown ease " + std::to_string(value) + "; using " + std::string(EnumName(g_defaultEase)));
        // The fallback is the default in force at this call, which may not be OutQuad.
        return g_defaultEase;
    }
    return e;
}

Ease EaseFromName(std::string_view name) {
    Ease e = g_defaultEase;
    if (!TryParseEnum(name, e)) {
        LogWarning("Unknown ease '" + std::string(name) + "'; using " + std::string(EnumName(g_defaultEase)));
        return g_defaultEase;
    }
    return e;
}

std::string_view EaseName(Ease ease) { return EnumName(ease); }

}  // namespace engine
