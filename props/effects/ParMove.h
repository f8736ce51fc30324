// Draws the still particles (velocity x exactly 0) of its system toward a
// target once delayTime has passed since it was shown; with no particle left
// the object switches itself off.
#pragma once

#include <vector>

#include "engine/particles/Particles.h"

class ParMove : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> par;
    std::vector<engine::Particle> arrPar;
    int arrCount = 0;
    // A UI rectangle's object.
    engine::Ref<engine::GameObject> target;
    float speed = 5;
    bool ParCanMove = false;
    float delayTime = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    // The argument is not used.
    void Play(engine::Transform* unused);
    // The system then simulates in the target's space.
    void SetTarget(engine::Transform* t);

private:
    engine::Vector3 TargetInSimulationSpace() const;
};
