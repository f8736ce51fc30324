/*
 * Gives static access to the current engine's clock and random generator, and implements the
 * generator itself. Each call looks the engine up by facade name; without one, clock reads come
 * from an idle default clock, setters do nothing and random calls return a fallback. The random
 * calls draw from one generator state, so every draw shifts the results of later ones.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Read by the facades when no engine runs: the clock of an engine not yet stepped.
const Clock kIdleClock;

const Clock& Read(const char* facade) {
    Engine* e = Engine::CurrentFor(facade);
    return e ? e->clock() : kIdleClock;
}
Clock* Write(const char* facade) {
    Engine* e = Engine::CurrentFor(facade);
    return e ? &e->clock() : nullptr;
}
}  // namespace

float Time::deltaTime() { return Read("Time.deltaTime").deltaTime; }
float Time::unscaledDeltaTime() { return Read("Time.unscaledDeltaTime").unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Read("Time.time").time); }
double Time::timeAsDouble() { return Read("Time.timeAsDouble").time; }
float Time::unscaledTime() { return static_cast<float>(Read("Time.unscaledTime").unscaledTime); }
float Time::realtimeSinceStartup() {
    const Clock& c = Read("Time.realtimeSinceStartup");
    return static_cast<float>(c.realtimeSource ? c.realtimeSource() : c.realtimeAccum);
}
float Time::fixedDeltaTime() { return Read("Time.fixedDeltaTime").fixedDeltaTime; }
void Time::SetFixedDeltaTime(float v) {
    Clock* c = Write("Time.fixedDeltaTime");
    // Zero, negative and NaN steps are ignored and the old step stays.
    if (c && v > 0) c->fixedDeltaTime = v;
}
float Time::timeScale() { return Read("Time.timeScale").timeScale; }
void Time::SetTimeScale(float v) {
    if (Clock* c = Write("Time.timeScale")) c->timeScale = v < 0 ? 0 : v;
}
long long Time::frameCount() { return Read("Time.frameCount").frameCount; }

void RandomGen::InitState(std::uint32_t seed) {
    // Seeding as the classic xorshift128 engines do: a linear recurrence over the seed.
    s_[0] = seed;
    // The added 1 keeps the state from becoming all zero, which would make every output zero; seed
    // 0 gives 1 here.
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
}

std::uint32_t RandomGen::NextU32() {
    std::uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    // s_[3] still holds the previous output, since the shift above only copied it down.
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

// The low 23 bits fit a float exactly, and dividing by their maximum makes 1.0 reachable.
float RandomGen::NextFloat01() { return static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

// None (after a log line) when no engine runs; the facades then return the low end.
static RandomGen* G(const char* facade) {
    Engine* e = Engine::CurrentFor(facade);
    return e ? &e->random() : nullptr;
}

void Random::InitState(std::uint32_t seed) {
    if (RandomGen* g = G("Random.InitState")) g->InitState(seed);
}

int Random::Range(int a, int b) {
    RandomGen* g = G("Random.Range");
    // Only a reversed range warns; equal bounds return a quietly, and neither draws a number.
    if (b <= a) {
        if (b < a) LogWarning("Random.Range: max is less than min");
        return a;
    }
    if (!g) return a;
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<long long>(b) - a);
    // Range(3, 7) has a span of 4, so remainders 0 to 3 give 3 to 6.
    return a + static_cast<int>(g->NextU32() % span);
}

float Random::Range(float a, float b) {
    RandomGen* g = G("Random.Range");
    return g ? a + (b - a) * g->NextFloat01() : a;
}
float Random::value() {
    RandomGen* g = G("Random.value");
    return g ? g->NextFloat01() : 0.0f;
}

Vector3 Random::insideUnitSphere() {
    // The loop depends on this check: without an engine Range returns -1 each time, and (-1, -1,
    // -1) has squared length 3, so no point would be accepted.
    if (!G("Random.insideUnitSphere")) return {};
    for (;;) {
        Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    if (!G("Random.insideUnitCircle")) return {};
    for (;;) {
        Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (v.SqrMagnitude() <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    if (!G("Random.onUnitSphere")) return Vector3::Up();
    for (;;) {
        Vector3 v = insideUnitSphere();
        // Points almost at the centre are redrawn, as they are too short to normalize reliably.
        if (v.SqrMagnitude() > 1e-6f) return v.Normalized();
    }
}

int Random::Coin() {
    RandomGen* g = G("Random.Coin");
    return g ? static_cast<int>(g->NextU32() & 1u) : 0;
}

}  // namespace engine
