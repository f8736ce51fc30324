// The drop world with the effect components registered (pooled copies take
// only registered components) and the loop sounds of the drag effects.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/Particles.h"
#include "play/Registration.h"
#include "props/Registration.h"
#include "tests/play/DropWorld.h"

class EffectsWorld : public DropWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        RegisterPlayCore();
        RegisterEffects();
        for (const char* clip : {"huasa", "water"}) assets->Clip(std::string("Sounds/") + clip, 600);
        BeforeBoot();
        active = {SceneNameType::ElvesHole};
        Boot();
        TouchFrame::Instance();
        Frame();
    }

    // Resources found by the boot's scan go in here.
    virtual void BeforeBoot() {}

    // A child particle system that plays on its own and emits only what the rates say.
    static engine::ParticleSystem* Particles(engine::GameObject* parent, const std::string& name, float perSecond,
                                             float perUnit) {
        engine::GameObject* o = MakeObject(name, parent);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->startLifetime = 5;
        ps->startSpeed = 0;
        ps->SetRateOverTime(perSecond);
        ps->SetRateOverDistance(perUnit);
        return ps;
    }
    // Play calls traced for the system at `path` since the trace was last cleared.
    static int PlayCalls(const std::string& pathEnd) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind(engine::kParticlesTraceKind)) {
            const std::string object = r.value("object", "");
            n += r.value("call", "") == "Play" && object.size() >= pathEnd.size() &&
                 object.compare(object.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0;
        }
        return n;
    }
    float ZRotation(engine::Transform* t) {
        float z = t->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};
