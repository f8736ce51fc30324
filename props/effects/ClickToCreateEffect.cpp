/*
 * Subscribes to the button's click and spawns a copy for it; the call through self is virtual, so
 * a derived OnClick runs in its place.
 */
#include "props/effects/ClickToCreateEffect.h"

#include "props/effects/SpawnAt.h"

void ClickToCreateEffect::Start() {
    engine::Ref<ClickToCreateEffect> self(this);
    OnMouseClick.Add({GetHandle(), "ClickToCreateEffect"}, [self] {
        if (self) self->OnClick();
    });
}

engine::GameObject* ClickToCreateEffect::OnClick() {
    engine::Vector3 at = createPoint ? createPoint->transform()->position() : clickPos_W;
    return EffectSpawn::PooledCopy(effect, at, nullptr, TypeName().c_str());
}
