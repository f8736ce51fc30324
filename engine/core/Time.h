// Engine clocks and the shared random generator.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Math.h"

namespace engine {

struct Clock {
    float deltaTime = 0;          // scaled; the fixed step inside fixed updates
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
    // Real time since start-up; injectable, by default the sum of unscaled deltas.
    std::function<double()> realtimeSource;
    double realtimeAccum = 0;
};

// Static view of the current engine's clock, as game code reads it.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float v);
    static float timeScale();
    static void SetTimeScale(float v);
    static long long frameCount();
};

// xorshift128 generator, seeded by InitState.
class RandomGen {
public:
    void InitState(std::uint32_t seed);
    std::uint32_t NextU32();
    float NextFloat01();  // [0, 1] both ends included
private:
    std::uint32_t s_[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

struct Random {
    static void InitState(std::uint32_t seed);
    // a..b-1; b <= a returns a with a warning.
    static int Range(int a, int b);
    // Both ends included.
    static float Range(float a, float b);
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static int Coin();
};

}  // namespace engine
