/*
 * Counts frame time up to a randomly drawn gap, then spawns one copy and draws the next gap. The
 * two markers span the rectangle in which the copies appear.
 */
#include "props/effects/effect_QPrandon.h"

#include "engine/core/Time.h"
#include "props/effects/SpawnAt.h"

void effect_QPrandon::Awake() {
    if (!left && transform()->childCount() > 0) left = transform()->GetChild(0)->gameObject();
    if (!right && transform()->childCount() > 1) right = transform()->GetChild(1)->gameObject();
}

void effect_QPrandon::Update() {
    Playtime += engine::Time::deltaTime();
    // EndTime starts at 0, so the first update already passes this test.
    if (Playtime < EndTime) return;
    Playtime = 0;
    EndTime = engine::Random::Range(kMinGap, kMaxGap);
    NewObj();
}

engine::GameObject* effect_QPrandon::NewObj() {
    if (!left || !right) return nullptr;
    const engine::Vector3 l = left->transform()->localPosition();
    const engine::Vector3 r = right->transform()->localPosition();
    const float x = engine::Random::Range(l.x, r.x);
    const float y = engine::Random::Range(l.y, r.y);
    engine::GameObject* copy = EffectSpawn::PooledCopy(item, transform()->position(), transform(), "effect_QPrandon");
    // PooledCopy takes a world position, while x and y were drawn from local ones, so the copy is
    // placed again once it hangs under this object.
    if (copy) copy->transform()->SetLocalPosition({x, y, y});
    return copy;
}
