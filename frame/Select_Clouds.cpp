/*
 * Start builds the looping tweens and stores them; enabling, disabling and destroying the layer
 * then play, pause and kill the whole list.
 */
#include "frame/Select_Clouds.h"

void Select_Clouds::Start() {
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* cloud = t->GetChild(i);
        engine::Tween bob = engine::tween::LocalMoveY(cloud, cloud->localPosition().y + 0.1f,
                                                      engine::Random::Range(1.5f, 2.0f));
        // A cloud at y 2 moves to 2.1 and back; the random durations let the clouds drift out of
        // step.
        bob.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetAutoKill(false);
        tweens.push_back(bob);
    }
}

void Select_Clouds::OnEnable() {
    // Has no effect while the list is empty, as it is before Start.
    for (auto& t : tweens) t.Play();
}

void Select_Clouds::OnDisable() {
    for (auto& t : tweens) t.Pause();
}

void Select_Clouds::OnDestroy() {
    // Endless tweens do not finish by themselves, so they are ended here.
    for (auto& t : tweens) t.Kill();
}
