// A particle system stand-in. It advances in the media phase on scaled time:
// it emits its rate over time (counted from elapsed time, so no particle is
// lost to rounding) and its rate per world unit the emitter moved, never more
// than maxParticles alive; particles leave along the emitter's up axis,
// spread up to 25 degrees either side, move by their velocity and die at the
// end of their lifetime. Each system draws from its own generator, seeded
// from the run's seed and its object path, so particles never shift the
// game's shared random draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/data/Enum.h"
#include "engine/event/Event.h"
#include "engine/math/Math.h"

namespace engine {

class GameObject;
class Sprite;

PP_ENUM(ParticleSystemSimulationSpace, Local, World, Custom);
PP_ENUM(ParticleSystemStopAction, None, Disable, Destroy, Callback);

// Trace kind of Play, Stop, Clear and emission rate changes.
inline constexpr const char* kParticlesTraceKind = "particles";

struct Particle {
    // In the system's simulation space.
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    Color startColor = Color::White();
};

// Components on a system's object that hear its stop when the stop action is Callback.
class ParticleSystemStoppedHandler {
public:
    virtual ~ParticleSystemStoppedHandler() = default;
    virtual void OnParticleSystemStopped() = 0;
};

class ParticleSystem : public Component {
public:
    // ---- main ----
    Color startColor = Color::White();
    // Seconds; values of 0 or less emit particles that die at the next advance.
    float startLifetime = 1;
    float startSpeed = 5;
    int maxParticles = 1000;
    // Seconds of one emission cycle.
    float duration = 5;
    bool loop = true;
    // Plays each time the system becomes enabled on an active object.
    bool playOnAwake = true;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // The space of Custom; without one Custom simulates locally (logged once).
    Ref<GameObject> customSimulationSpace;
    // What happens once the system is stopped and its last particle died.
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // Raised with the Callback stop action, after the object's handlers.
    Event<ParticleSystem*> stopped;

    // ---- emission ----
    float rateOverTime() const { return rateOverTime_; }
    float rateOverDistance() const { return rateOverDistance_; }
    // Negative or non-finite rates log a warning and are ignored.
    void SetRateOverTime(float perSecond);
    void SetRateOverDistance(float perUnit);

    // ---- texture sheet: only sprite slot 0 exists ----
    int spriteCount() const { return sprite_ ? 1 : 0; }
    std::shared_ptr<Sprite> GetSprite(int index) const;
    void SetSprite(int index, std::shared_ptr<Sprite> sprite);

    // ---- control ----
    // Starts a new cycle (from time 0) unless already playing; with children,
    // every system below on active objects too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles run out their lifetimes.
    void Stop(bool withChildren = true);
    // Removes every live particle at once.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (within maxParticles).
    void Emit(int count);
    // Emitting, or finished emitting a non-looping cycle with particles still alive.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return emitting_; }
    // Not playing and no particle alive.
    bool isStopped() const { return state_ == State::Stopped; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }

    // Copies the live particles into `out` (resized to fit); returns how many.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `size` of `in` (all when
    // negative), never more than maxParticles.
    void SetParticles(const std::vector<Particle>& in, int size = -1);

    // Where a particle position of this system is in the world.
    Vector3 ToWorld(Vector3 simulationPosition) const;

    void Awake() override;
    void OnEnable() override;
    // Emission stops and the particles go, without the stop action.
    void OnDisable() override;

    // One advance by `dt` scaled seconds (the particle clock calls it).
    void Simulate(float dt);

private:
    enum class State { Stopped, Playing, Stopping };
    void SetRate(float& slot, float value, const char* name);
    void PlayOne();
    void StopOne();
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EmitAt(int count);
    void FinishStop();
    const Transform* SpaceTransform() const;
    Vector3 EmitterInSpace() const;
    void Record(const char* call, const char* field = nullptr, float value = 0) const;
    std::string Path() const;

    std::vector<Particle> particles_;
    std::shared_ptr<Sprite> sprite_;
    RandomGen random_;
    float rateOverTime_ = 10;
    float rateOverDistance_ = 0;
    State state_ = State::Stopped;
    bool emitting_ = false;
    double time_ = 0;
    double timeOwed_ = 0;      // particles due from rate over time, not yet emitted
    double distanceOwed_ = 0;  // particles due from rate over distance
    Vector3 lastWorldPosition_;
    bool customWarned_ = false;
    // Scene data and copies set rates before wake; only later changes are traced.
    bool awake_ = false;
};

}  // namespace engine
