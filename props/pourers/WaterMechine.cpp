/*
 * Fills a cup placed in the container on this object. Start hides the stream and subscribes to the
 * container; an added cup starts AddCoffee, which runs once through its timed steps. A removal
 * cancels that run at whatever step it has reached, so a cup taken out early stays as it was.
 */
#include "props/pourers/WaterMechine.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "frame/AudioManager.h"
#include "frame/FindHelper.h"
#include "play/Cup.h"
#include "play/Vessel.h"

namespace {

constexpr float kBeforeStream = 0.5f;
constexpr float kStreamGrow = 0.3f;
constexpr float kBeforeFill = 0.4f;
constexpr float kAfterFill = 0.2f;

}  // namespace

void WaterMechine::Start() {
    if (!water_Tf)
        if (engine::Transform* t = FindHelper::FindChild(transform(), waterName)) water_Tf = t->gameObject();
    if (water_Tf) water_Tf->transform()->SetLocalScale({1, 0, 1});
    Vessel* vessel = GetComponent<Vessel>();
    if (!vessel) {
        engine::LogWarning("WaterMechine " + gameObject()->name() + ": no container on the object");
        return;
    }
    engine::Ref<WaterMechine> self(this);
    vessel->onChildAdded.AddListener({GetHandle(), "WaterMechine.added"}, [self](Goods* g) {
        if (self) self->OnChildAdded(g);
    });
    vessel->onChildRemoved.AddListener({GetHandle(), "WaterMechine.removed"}, [self](Goods* g) {
        if (self) self->OnChildRemoved(g);
    });
}

void WaterMechine::OnChildAdded(Goods* item) {
    Cup* cup = item ? item->GetComponent<Cup>() : nullptr;
    // Anything that is not a cup leaves a running fill untouched.
    if (!cup) return;
    StopCoroutine(addCoff);
    addCoff = StartCoroutine(AddCoffee(cup));
}

void WaterMechine::OnChildRemoved(Goods*) {
    StopCoroutine(addCoff);
    addCoff = {};
    // The tween must die before the stream is hidden, or it would go on stretching it.
    tween_coffee.Kill();
    HideStream();
}

void WaterMechine::HideStream() {
    if (water_Tf) water_Tf->transform()->SetLocalScale({1, 0, 1});
}

engine::Routine WaterMechine::AddCoffee(engine::Ref<Cup> cup) {
    // An unsuitable cup ends the run before any sound or stream.
    if (!cup || !cup->isEmpty || !cup->CanAddWater(waterName)) co_return;
    tween_coffee.Kill();
    co_await engine::WaitForSeconds(kBeforeStream);
    if (water_Tf) tween_coffee = engine::tween::ScaleY(water_Tf->transform(), 1, kStreamGrow);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::coffeeMechine);
    // Counted from the cup's arrival, the stream starts at 0.5 s, is full at 0.8 s, the cup
    // changes at 0.9 s and the stream hides at 1.1 s.
    co_await engine::WaitForSeconds(kBeforeFill);
    // The cup may have been destroyed during the waits, so it is tested again.
    if (cup) cup->ChangeCupState(waterName);
    co_await engine::WaitForSeconds(kAfterFill);
    HideStream();
}
