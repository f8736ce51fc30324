// Registration of the particle components with the asset format. Play, Stop
// and Clear take an optional "withChildren" flag, true when left out.
#include <functional>

#include "engine/asset/Registry.h"
#include "engine/particles/Particles.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// A struct rather than a bare bool, because its member initialiser is what makes an omitted flag
// true.
struct WithChildren {
    bool value = true;
};

}  // namespace

// Hands reading to the bool codec and writes the bare value, so the flag appears in JSON as plain
// true or false and not as an object with a "value" key.
template <>
struct FieldCodec<WithChildren> {
    static bool Read(WithChildren& v, const Json& j, ReadContext& ctx) { return FieldCodec<bool>::Read(v.value, j, ctx); }
    static void Copy(const WithChildren& s, WithChildren& d, const CopyContext&) { d = s; }
    static Json Write(const WithChildren& v) { return v.value; }
};

namespace {

using PS = ParticleSystem;

// Registers a property whose setter discards its argument, so writing it leaves the system
// unchanged. V cannot be deduced from a lambda, which is why the callers spell it out, as in
// ReadOnly<int>.
template <class V>
void ReadOnly(TypeBuilder<PS>& b, const std::string& name, std::function<V(const PS&)> get) {
    b.Property<V>(name, std::move(get), [](PS&, V) {});
}

}  // namespace

void RegisterParticleTypes() {
    auto b = RegisterComponent<PS>("ParticleSystem");
    // Plain members are bound by pointer and written directly. The rates and the sprite go through
    // accessors instead, so a write runs the system's own setter; the sprite property reaches slot
    // 0 only.
    b.Field("startColor", &PS::startColor)
        .Field("startLifetime", &PS::startLifetime)
        .Field("startSpeed", &PS::startSpeed)
        .Field("maxParticles", &PS::maxParticles)
        .Field("duration", &PS::duration)
        .Field("loop", &PS::loop)
        .Field("playOnAwake", &PS::playOnAwake)
        .Field("simulationSpace", &PS::simulationSpace)
        .Field("customSimulationSpace", &PS::customSimulationSpace)
        .Field("stopAction", &PS::stopAction)
        .Property<float>(
            "rateOverTime", [](const PS& p) { return p.rateOverTime(); }, [](PS& p, float v) { p.SetRateOverTime(v); })
        .Property<float>(
            "rateOverDistance", [](const PS& p) { return p.rateOverDistance(); },
            [](PS& p, float v) { p.SetRateOverDistance(v); })
        .Property<std::shared_ptr<Sprite>>(
            "sprite", [](const PS& p) { return p.GetSprite(0); },
            [](PS& p, std::shared_ptr<Sprite> s) { p.SetSprite(0, std::move(s)); })
        .MethodFn<WithChildren>("Play", [](PS& p, WithChildren w) { p.Play(w.value); })
        .MethodFn<WithChildren>("Stop", [](PS& p, WithChildren w) { p.Stop(w.value); })
        .MethodFn<WithChildren>("Clear", [](PS& p, WithChildren w) { p.Clear(w.value); })
        .Method("Emit", &PS::Emit);
    // These report run state computed by the system. The named builder b is kept so that they join
    // the same registration as the chain above.
    ReadOnly<int>(b, "particleCount", [](const PS& p) { return p.particleCount(); });
    ReadOnly<bool>(b, "isPlaying", [](const PS& p) { return p.isPlaying(); });
    ReadOnly<bool>(b, "isEmitting", [](const PS& p) { return p.isEmitting(); });
    ReadOnly<bool>(b, "isStopped", [](const PS& p) { return p.isStopped(); });
    ReadOnly<float>(b, "time", [](const PS& p) { return p.time(); });

    // The renderer registers no fields of its own here, just its base type.
    RegisterComponent<ParticleSystemRenderer>("ParticleSystemRenderer").Base<Renderer>();
}

}  // namespace engine
