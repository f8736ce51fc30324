/*
 * Keeps a list of particles, ages and moves them on each advance, and turns emission rates into
 * whole new ones. Simulate drives it: existing particles advance first, then elapsed time and
 * distance moved become fractional debts whose whole part goes to EmitAt, and last comes the check
 * for a finished stop. Play and Stop only change state and bookkeeping, so the stop action waits
 * for an advance that finds emission over and the list empty. Positions are stored in the chosen
 * simulation space, and a null space transform means world.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Rates times float frame deltas sum a hair short of whole particles.
constexpr double kEmitSlack = 1e-6;
constexpr float kSpreadDegrees = 25;

// 32-bit FNV-1a, giving the same path the same seed on every run. Reading bytes as unsigned char
// keeps values above 127 from being sign-extended into the xor.
std::uint32_t Fnv1a(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

int TakeWhole(double& owed) {
    double whole = std::floor(owed + kEmitSlack);
    owed = std::max(0.0, owed - whole);
    return static_cast<int>(std::min(whole, 1e6));
}

}  // namespace

std::string ParticleSystem::Path() const { return gameObject() ? gameObject()->Path() : "(no object)"; }

void ParticleSystem::Record(const char* call, const char* field, float value) const {
    TraceRecord r = TraceRecord::object();
    r["object"] = Path();
    r["call"] = call;
    if (field) r[field] = TraceFloat(value);
    Trace::Get().Emit(kParticlesTraceKind, std::move(r));
}

// `slot` is the rate member itself, and `name` serves as both the warning text and the trace call.
// Setting an unchanged value leaves no trace record.
void ParticleSystem::SetRate(float& slot, float value, const char* name) {
    if (!std::isfinite(value) || value < 0) {
        LogWarning("ParticleSystem." + std::string(name) + " on " + Path() + ": must be a non-negative number; ignored");
        return;
    }
    if (value == slot) return;
    slot = value;
    if (awake_) Record(name, "value", value);
}

void ParticleSystem::SetRateOverTime(float perSecond) { SetRate(rateOverTime_, perSecond, "rateOverTime"); }

void ParticleSystem::SetRateOverDistance(float perUnit) { SetRate(rateOverDistance_, perUnit, "rateOverDistance"); }

std::shared_ptr<Sprite> ParticleSystem::GetSprite(int index) const {
    if (index != 0) {
        LogError("ParticleSystem.GetSprite on " + Path() + ": only sprite slot 0 exists, not " + std::to_string(index));
        return nullptr;
    }
    return sprite_;
}

void ParticleSystem::SetSprite(int index, std::shared_ptr<Sprite> sprite) {
    if (index != 0) {
        LogError("ParticleSystem.SetSprite on " + Path() + ": only sprite slot 0 exists, not " + std::to_string(index));
        return;
    }
    sprite_ = std::move(sprite);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    // Handles: a child's hook may destroy another system while we go.
    std::vector<Ref<ParticleSystem>> all;
    for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>()) all.emplace_back(s);
    // The caller must be handled even if the child search did not return it, so it is put in front
    // when absent.
    if (std::find(all.begin(), all.end(), Ref<ParticleSystem>(this)) == all.end()) all.insert(all.begin(), Ref<ParticleSystem>(this));
    for (const auto& r : all)
        if (ParticleSystem* s = r.Get()) f(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.StopOne(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// A non-looping system that has finished emitting, or one that is stopping, starts a new cycle
// here and keeps its live particles. Resetting the last position keeps earlier movement from being
// charged to the distance rate.
void ParticleSystem::PlayOne() {
    if (state_ == State::Playing && emitting_) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    timeOwed_ = distanceOwed_ = 0;
    if (transform()) lastWorldPosition_ = transform()->position();
    Record("Play");
}

void ParticleSystem::StopOne() {
    if (state_ == State::Stopped || state_ == State::Stopping) return;
    state_ = State::Stopping;
    emitting_ = false;
    Record("Stop");
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    EmitAt(count);
}

// Null means world space, so callers skip conversion. Custom without a live target falls through
// to the emitter's own transform.
const Transform* ParticleSystem::SpaceTransform() const {
    switch (simulationSpace) {
    case ParticleSystemSimulationSpace::World: return nullptr;
    case ParticleSystemSimulationSpace::Custom:
        if (GameObject* o = customSimulationSpace.Get()) return o->transform();
        [[fallthrough]];
    case ParticleSystemSimulationSpace::Local: break;
    }
    return transform();
}

Vector3 ParticleSystem::ToWorld(Vector3 p) const {
    const Transform* space = SpaceTransform();
    return space ? space->TransformPoint(p) : p;
}

// In its own space the emitter is the origin. Otherwise the transform is dereferenced, so EmitAt
// checks it first.
Vector3 ParticleSystem::EmitterInSpace() const {
    const Transform* space = SpaceTransform();
    if (space == transform()) return {};
    Vector3 world = transform()->position();
    return space ? space->InverseTransformPoint(world) : world;
}

void ParticleSystem::EmitAt(int count) {
    if (!transform()) return;
    // With 1000 allowed and 990 alive, a request for 25 yields 10. The other 15 are dropped, since
    // Simulate has already taken them off the debt.
    int room = std::max(0, maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform* space = SpaceTransform();
    Vector3 origin = EmitterInSpace();
    for (int i = 0; i < count; ++i) {
        // Maps a draw in 0 to 1 onto -25 to 25 degrees, so 0.75 gives 12.5. The vector below is
        // the up axis turned by that angle, taken to world and then into the simulation space.
        float a = (random_.NextFloat01() * 2 - 1) * kSpreadDegrees * std::numbers::pi_v<float> / 180;
        Vector3 dir = transform()->TransformDirection({-std::sin(a), std::cos(a), 0});
        if (space) dir = space->InverseTransformDirection(dir);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed;
        p.remainingLifetime = p.startLifetime = startLifetime;
        p.startColor = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    if (!transform()) return;
    if (simulationSpace == ParticleSystemSimulationSpace::Custom && !customSimulationSpace.Get() && !customWarned_) {
        LogWarning("ParticleSystem on " + Path() + ": Custom simulation space without customSimulationSpace; simulating locally");
        customWarned_ = true;
    }
    // Applies a lowered maxParticles by cutting from the end of the list, where EmitAt appends.
    if (particleCount() > std::max(0, maxParticles)) particles_.resize(static_cast<std::size_t>(std::max(0, maxParticles)));
    // Runs before emission, so new particles start at the emitter with their full lifetime.
    for (auto& p : particles_) {
        p.remainingLifetime -= dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    Vector3 world = transform()->position();
    if (emitting_) {
        double emitFor = dt;
        // A last step counts only up to the end of the cycle: with duration 5, time 4.9 and dt
        // 0.3, time emission covers 0.1 seconds.
        if (!loop) emitFor = std::clamp(static_cast<double>(duration) - time_, 0.0, static_cast<double>(dt));
        timeOwed_ += static_cast<double>(rateOverTime_) * emitFor;
        distanceOwed_ += static_cast<double>(rateOverDistance_) * static_cast<double>((world - lastWorldPosition_).Magnitude());
        EmitAt(TakeWhole(timeOwed_) + TakeWhole(distanceOwed_));
        time_ += dt;
        // A looping cycle carries its overshoot, so 5.1 of 5 becomes 0.1. A duration of zero
        // restarts at 0 because fmod by zero would give NaN.
        if (time_ + kEmitSlack >= duration) {
            if (!loop)
                emitting_ = false;
            else
                time_ = duration > 0 ? std::fmod(time_, static_cast<double>(duration)) : 0;
        }
    }
    lastWorldPosition_ = world;
    if (state_ != State::Stopped && !emitting_ && particles_.empty()) FinishStop();
}

// The state is set before any action runs, so a handler that calls Play is not overwritten.
// Handlers may also destroy this system or each other, hence the handles and the check of `self`
// before raising the event.
void ParticleSystem::FinishStop() {
    state_ = State::Stopped;
    Ref<ParticleSystem> self(this);
    switch (stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Engine::Current().Destroy(gameObject()); break;
    case ParticleSystemStopAction::Callback: {
        std::vector<Ref<Component>> handlers;
        for (Component* c : gameObject()->GetComponents<Component>())
            if (dynamic_cast<ParticleSystemStoppedHandler*>(c)) handlers.emplace_back(c);
        for (const auto& h : handlers)
            if (Component* c = h.Get()) dynamic_cast<ParticleSystemStoppedHandler*>(c)->OnParticleSystemStopped();
        if (self.Get()) stopped.Raise(this);
        break;
    }
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size) {
    std::size_t n = size < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(size));
    n = std::min(n, static_cast<std::size_t>(std::max(0, maxParticles)));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

// The seed mixes the run's seed with the object path, so systems sharing a path draw the same
// sequence. Without a current engine, seeding, registration and the renderer are skipped.
void ParticleSystem::Awake() {
    awake_ = true;
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    random_.InitState(e.seed() * 0x9E3779B9u ^ Fnv1a(Path()));
    ParticleWorld::Get().Register(this);
    if (gameObject() && !gameObject()->GetComponent<ParticleSystemRenderer>())
        gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlayOne();
}

// Going straight to Stopped keeps a later Simulate from reaching FinishStop.
void ParticleSystem::OnDisable() {
    particles_.clear();
    emitting_ = false;
    state_ = State::Stopped;
}

}  // namespace engine
