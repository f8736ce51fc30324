/*
 * Colours an effect once at its start and clears the object away when the particle system reports
 * its end, either by hiding it or by destroying it.
 */
#include "props/effects/effect_Action.h"

#include "engine/log/Log.h"

void effect_Action::Start() {
    if (!isResetColor) return;
    if (Colors.empty()) {
        engine::LogWarning("effect_Action on " + gameObject()->name() + ": no Colors to draw from");
        return;
    }
    // Drawn once, ahead of the loop, so the object and its children share the same colour.
    const engine::Color c = Colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Colors.size())))];
    if (auto* own = GetComponent<engine::ParticleSystem>()) own->startColor = c;
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* ps = transform()->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>();
        if (!ps) {
            engine::LogWarning("effect_Action on " + gameObject()->name() + ": child " + std::to_string(i) +
                               " has no particle system");
            continue;
        }
        ps->startColor = c;
    }
}

void effect_Action::OnParticleSystemStopped() {
    // With isEnable the object survives and can be shown again; otherwise it is destroyed, unless
    // a destroy is already pending.
    if (isEnable)
        gameObject()->SetActive(false);
    else if (!gameObject()->destroyPending())
        engine::object::Destroy(gameObject());
}
