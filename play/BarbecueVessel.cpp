/*
 * Reacts to goods put on and taken off the vessel. Start hooks FoodIn and FoodOut to the child
 * events; FoodIn gives the food a smoke effect and starts the sound loop, and FoodOut stops the
 * loop once itemCount is no longer above zero. Both share sourceItem, the held sound channel, and
 * ignore goods without a Food component.
 */
#include "play/BarbecueVessel.h"

#include <string>

#include "frame/AudioManager.h"
#include "frame/GameObjectPool.h"
#include "play/Food.h"
#include "play/MyGlobal.h"

void BarbecueVessel::Start() {
    Vessel::Start();
    // The listeners hold a Ref and test it, so a call after the vessel is gone does nothing.
    engine::Ref<BarbecueVessel> self(this);
    onChildAdded.AddListener({GetHandle(), "FoodIn"}, [self](Goods* g) {
        if (self) self->FoodIn(g);
    });
    onChildRemoved.AddListener({GetHandle(), "FoodOut"}, [self](Goods* g) {
        if (self) self->FoodOut(g);
    });
}

namespace {

bool HasSmoke(engine::Transform* food, const std::string& smokeName) {
    for (int i = 0; i < food->childCount(); ++i) {
        engine::GameObject* c = food->GetChild(i)->gameObject();
        // Part of the name is enough, so a copy with a longer name still counts; smoke that is
        // switched off does not.
        if (c->activeSelf() && c->name().find(smokeName) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void BarbecueVessel::FoodIn(Goods* inGoods) {
    Food* food = inGoods ? inGoods->GetComponent<Food>() : nullptr;
    if (!food) return;
    MyGlobal* global = MyGlobal::Instance();
    engine::GameObject* smoke = global ? global->HotSmoke_Effect() : nullptr;
    if (smoke && !HasSmoke(food->transform(), smoke->name())) {
        engine::Collider* coll = food->GetComponent<engine::Collider>();
        const engine::Vector3 at = coll ? coll->bounds().center : food->transform()->position();
        if (engine::GameObject* puff = GameObjectPool::Instance()->CreateObject(smoke, at, food->transform())) {
            puff->SetActive(true);
            engine::Ref<engine::GameObject> made(puff);
            // Rebuilding the food hides this puff, and HasSmoke then passes over it, so a later
            // FoodIn can add new smoke.
            food->onFoodRebuild.AddListener({GetHandle(), "SmokeOff"}, [made](Food*) {
                if (made) made->SetActive(false);
            });
        }
    }
    // While a channel is held, further food starts no second loop.
    if (!sourceItem)
        if (AudioManager* audio = AudioManager::Instance()) sourceItem = audio->PlaySound(soundType, true);
}

void BarbecueVessel::FoodOut(Goods* outGoods) {
    if (!outGoods || !outGoods->GetComponent<Food>() || itemCount > 0) return;
    // The channel may have been stopped and handed to another loop meanwhile.
    AudioSourceItem* channel = sourceItem.Get();
    if (channel && channel->audioname == engine::EnumName(soundType))
        if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(channel);
    sourceItem = nullptr;
}

void BarbecueVessel::Reset() { Mytitle = _MyTitleEnum::food; }
