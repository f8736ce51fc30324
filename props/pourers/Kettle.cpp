/*
 * While the item is held, a loop polls what lies under the stream and fills the cups found at two
 * polls in a row. Start looks up the stream and its reach and routes the item's press and release
 * to this class. The press turns the reach on before it starts the loop, because the loop tests
 * against that collider; the release stops the loop and turns the reach off.
 */
#include "props/pourers/Kettle.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "frame/AudioManager.h"
#include "frame/FindHelper.h"
#include "play/Cup.h"
#include "play/TouchItem.h"
#include "props/HeldSound.h"
#include "props/pourers/PourerPoll.h"

void Kettle::Start() {
    if (engine::Transform* drops = FindHelper::FindChild(transform(), "Waterdrops")) effect = drops->gameObject();
    if (engine::Transform* reach = transform()->Find("WaterColl")) water_Coll = reach->gameObject()->GetComponent<engine::Collider>();
    if (water_Coll) water_Coll->SetEnabled(false);
    pourers::ListenToHolding(this, GetComponent<TouchItem>(), "Kettle", [](Kettle& k) { k.OnTouchDown(); },
                             [](Kettle& k) { k.OnTouchUp(); });
}

void Kettle::OnTouchDown() {
    // A kettle without a sound of its own pours silently rather than asking for "none".
    if (dragSoundType != SoundType::none) PlayHeldSound(sourceItem, dragSoundType);
    if (water_Coll) water_Coll->SetEnabled(true);
    pourers::SetActive(effect, true);
    if (auto* anim = gameObject()->GetComponentInChildren<engine::TweenAnimation>(true)) anim->Restart();
    // A loop left from an earlier press is stopped first, so two never pour at once.
    StopCoroutine(pour_);
    pour_ = StartCoroutine(Pour());
}

void Kettle::OnTouchUp() {
    StopHeldSound(sourceItem, dragSoundType);
    pourers::SetActive(effect, false);
    if (auto* anim = gameObject()->GetComponentInChildren<engine::TweenAnimation>(true)) anim->PlayBackwards();
    StopCoroutine(pour_);
    if (water_Coll) water_Coll->SetEnabled(false);
}

void Kettle::AddWaterTo(engine::Collider* hit) {
    Cup* cup = hit->gameObject()->GetComponent<Cup>();
    // Items without a Cup, cups already filled and cups that refuse this drink are passed over
    // without a sound.
    if (!cup || !cup->isEmpty || !cup->CanAddWater(waterName)) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::addCoffee);
    cup->ChangeCupState(waterName);
}

engine::Routine Kettle::Pour() {
    for (;;) {
        const pourers::Hits hits = pourers::Overlapping(water_Coll.Get(), foodEnums);
        canAddWater = !hits.empty();
        engine::LogInfo(pourers::BoolText(canAddWater));
        co_await engine::WaitForSeconds(kPollInterval);
        // The wait is already behind, so an empty poll goes straight to the next one without
        // spinning.
        if (!canAddWater) continue;
        engine::LogInfo(std::string(pourers::BoolText(canAddWater)) + kPollMark);
        // A cup that slides in at 0.2 s is missed by the poll at 0 s, seen at 0.5 s and filled at
        // 1.0 s.
        for (engine::Collider* c : pourers::StillOverlapping(hits, water_Coll.Get(), foodEnums)) AddWaterTo(c);
    }
}
