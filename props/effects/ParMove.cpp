/*
 * Copies the particles out of the system each frame, shifts them and writes them back. Enabling
 * starts the system and a delayed callback that raises ParCanMove; until then Update leaves the
 * particles alone, and disabling lowers the flag again. The target's place is first converted to
 * the space the particles are simulated in, so both ends of the move share one set of coordinates.
 */
#include "props/effects/ParMove.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "frame/DelayToInvoke.h"

void ParMove::Awake() {
    par = GetComponent<engine::ParticleSystem>();
    if (par) arrPar.resize(static_cast<std::size_t>(std::max(0, par->maxParticles)));
}

void ParMove::OnEnable() {
    engine::Ref<ParMove> self(this);
    CallBack<> canMove = [self] {
        if (self) self->ParCanMove = true;
    };
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(canMove, delayTime));
    Play();
}

void ParMove::OnDisable() { ParCanMove = false; }

void ParMove::Play() {
    if (par && par->isStopped()) par->Play(true);
}

void ParMove::Play(engine::Transform*) { Play(); }

void ParMove::SetTarget(engine::Transform* t) {
    target = t ? t->gameObject() : nullptr;
    if (!par || !t) return;
    par->simulationSpace = engine::ParticleSystemSimulationSpace::Custom;
    par->customSimulationSpace = t->gameObject();
}

engine::Vector3 ParMove::TargetInSimulationSpace() const {
    const engine::Vector3 world = target->transform()->position();
    switch (par->simulationSpace) {
        case engine::ParticleSystemSimulationSpace::World:
            return world;
        case engine::ParticleSystemSimulationSpace::Custom:
            // SetTarget makes the target itself the custom space, and there its own position
            // converts to (0, 0, 0).
            if (par->customSimulationSpace) return par->customSimulationSpace->transform()->InverseTransformPoint(world);
            [[fallthrough]];
        case engine::ParticleSystemSimulationSpace::Local:
        default:
            return par->transform()->InverseTransformPoint(world);
    }
}

void ParMove::Update() {
    if (!ParCanMove || !target || !par) return;
    arrCount = par->GetParticles(arrPar);
    if (arrCount == 0) {
        gameObject()->SetActive(false);
        return;
    }
    const engine::Vector3 to = TargetInSimulationSpace();
    // The share of the remaining way covered this frame: speed 5 at 0.02 s gives 0.1, while 0.25 s
    // gives 1.25, clamped to 1 so a particle lands on the target instead of passing it.
    const float step = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    for (int i = 0; i < arrCount; ++i) {
        engine::Particle& p = arrPar[static_cast<std::size_t>(i)];
        if (p.velocity.x == 0) p.position = p.position + (to - p.position) * step;
    }
    par->SetParticles(arrPar, arrCount);
}
