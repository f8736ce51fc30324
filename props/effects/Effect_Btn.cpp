/*
 * Gives a bubble a random picture at Start and sends it upward, with two ways to end. The rise
 * destroys the object on completion; a click kills that tween, swaps the visible parts for the
 * burst and schedules the destruction instead.
 */
#include "props/effects/Effect_Btn.h"

#include "engine/log/Log.h"
#include "engine/particles/Particles.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/MyCollButton.h"

namespace {

// Both endings come through here, and the pending check avoids asking for a destruction that is
// already under way.
void DestroyIfAlive(const engine::Ref<engine::GameObject>& go) {
    if (go && !go->destroyPending()) engine::object::Destroy(go.Get());
}

}  // namespace

void Effect_Btn::Start() {
    engine::Transform* child = transform()->Find("effect");
    effect = child ? child->gameObject() : nullptr;
    if (!sprites.empty()) {
        // The upper bound is exclusive: three sprites give 0, 1 or 2.
        EffectId = engine::Random::Range(0, static_cast<int>(sprites.size()));
        const auto& picture = sprites[static_cast<std::size_t>(EffectId)];
        if (Itemrenderer) Itemrenderer->SetSprite(picture);
        if (auto* ps = effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr) ps->SetSprite(0, picture);
    } else {
        engine::LogWarning("Effect_Btn on " + gameObject()->name() + ": no sprites");
    }
    engine::Ref<engine::GameObject> self(gameObject());
    MoveT = engine::tween::MoveY(transform(), transform()->position().y + kRise, kRiseSeconds).OnComplete([self] {
        DestroyIfAlive(self);
    });
    if (auto* button = GetComponent<MyCollButton>()) {
        engine::Ref<Effect_Btn> me(this);
        button->OnMouseClick.Add({GetHandle(), "Effect_Btn"}, [me] {
            if (me) me->OnClick();
        });
    }
}

void Effect_Btn::OnClick() {
    if (auto* button = GetComponent<MyCollButton>()) button->canClick = false;
    // Left running, the tween of a bubble clicked at 4 s would destroy it at 5 s, before the
    // burst's 1.5 s are over.
    MoveT.Kill();
    if (effect) effect->SetActive(true);
    if (auto* own = GetComponent<engine::SpriteRenderer>()) own->SetEnabled(false);
    // Hides up to two leading children. The "effect" child has to come after them to stay visible,
    // since this runs once it is already switched on.
    for (int i = 0; i < 2 && i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(false);
    engine::Ref<engine::GameObject> self(gameObject());
    CallBack<> gone = [self] { DestroyIfAlive(self); };
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(gone, kPopSeconds));
}
