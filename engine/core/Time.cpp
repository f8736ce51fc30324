#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

static Clock& C() { return Engine::Current().clock(); }

float Time::deltaTime() { return C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().time); }
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() {
    Clock& c = C();
    return static_cast<float>(c.realtimeSource ? c.realtimeSource() : c.realtimeAccum);
}
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float v) {
    if (v > 0) C().fixedDeltaTime = v;
}
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float v) { C().timeScale = v < 0 ? 0 : v; }
long long Time::frameCount() { return C().frameCount; }

void RandomGen::InitState(std::uint32_t seed) {
    // Seeding as the classic xorshift128 engines do: a linear recurrence over the seed.
    s_[0] = seed;
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
}

std::uint32_t RandomGen::NextU32() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

float RandomGen::NextFloat01() { return static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

static RandomGen& G() { return Engine::Current().random(); }

void Random::InitState(std::uint32_t seed) { G().InitState(seed); }

int Random::Range(int a, int b) {
    if (b <= a) {
        if (b < a) LogWarning("Random.Range: max is less than min");
        return a;
    }
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<long long>(b) - a);
    return a + static_cast<int>(G().NextU32() % span);
}

float Random::Range(float a, float b) { return a + (b - a) * G().NextFloat01(); }
float Random::value() { return G().NextFloat01(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v = insideUnitSphere();
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

int Random::Coin() { return static_cast<int>(G().NextU32() & 1u); }

}  // namespace engine
