/*
 * Decides whether a mouth accepts a dropped item and then plays out the eating. CanInVessel gates
 * a drop by reach, by food kind and by the face the character shows; PutInVessel runs the shrink,
 * then the sound, faces and smoke, then the food's own callback. The shrink and the faces go on
 * after PutInVessel has returned, so their callbacks hold Refs. Swallow, EatSound and Smoke use no
 * mouth state.
 */
#include "characters/CharaMouthVessel.h"

#include "characters/BodyPart.h"
#include "characters/CantEatTitle.h"
#include "characters/Character.h"
#include "engine/tween/Tween.h"
#include "frame/AudioManager.h"
#include "frame/GameObjectPool.h"
#include "play/Cup.h"
#include "play/Food.h"
#include "play/FoodTitle.h"
#include "play/MyGlobal.h"

#include <algorithm>

void CharaMouthVessel::Start() {
    CharaVessel::Start();
    cantEatTitle = GetComponent<CantEatTitle>();
    // A missing list is only warned about: CanEatFood then skips the kind check, while the tag and
    // face checks still apply.
    if (!cantEatTitle) engine::LogWarning("Mouth " + gameObject()->name() + ": no CantEatTitle; refuses nothing");
}

bool CharaMouthVessel::CanInVessel(Goods* inGoods) {
    if (!gameObject()->activeInHierarchy() || !canHitVessel) return false;
    // Reach is tested at the mouth's own position, not at EffectPoint, so moving the effect point
    // does not move the place where food can be dropped.
    if (!BodyPart::BoxCovers(inGoods, transform()->position())) return false;
    Food* food = inGoods->GetComponent<Food>();
    return food && CanEatFood(food);
}

bool CharaMouthVessel::CanEatFood(Food* food) {
    if (!food) return false;
    FoodTitle* title = food->GetComponent<FoodTitle>();
    if (!title) {
        engine::LogWarning("Food " + food->gameObject()->name() + ": no FoodTitle; a mouth refuses it");
        return false;
    }
    if (cantEatTitle) {
        const auto& no = cantEatTitle->CantEat;
        if (std::find(no.begin(), no.end(), title->foodType) != no.end()) return false;
    }
    // The current animation decides, so the refusal ends as soon as another face shows. With no
    // character found, the face check is skipped.
    if (Character* c = Chara()) {
        CharacterFace face = c->GetNowFace();
        if (face == CharacterFace::shui || face == CharacterFace::huazhuang) return false;
    }
    return true;
}

void CharaMouthVessel::PutInVessel(Goods* inGoods) {
    Food* food = inGoods ? inGoods->GetComponent<Food>() : nullptr;
    if (!food) return;
    Swallow(food, EffectPoint());
    EatFood(food);
    food->EatFoodCall(this);
}

void CharaMouthVessel::Swallow(Food* food, engine::Transform* into) {
    engine::Transform* tf = food->transform();
    food->SetCanDrag(false);
    food->move_Tween.Kill();
    food->move_Tween = engine::tween::Move(tf, into->position(), 0.2f);
    food->scaleTween.Kill();
    // The callback runs 0.2 s later, when the food may be gone; the Ref then tests false.
    engine::Ref<Food> ref(food);
    food->scaleTween = engine::tween::Scale(tf, 0.0f, 0.2f);
    food->scaleTween.OnComplete([ref] {
        if (ref && ref->canRebuild_Trash_Eat) ref->RebuildAndInVessel();
    });
}

void CharaMouthVessel::EatFood(Goods* eatFood) {
    EatSound(eatFood);
    if (Character* c = Chara(); c && c->GetNowFace() != CharacterFace::shui) {
        engine::Ref<Character> ref(c);
        // chi lasts 2 s and kaixin 1.5 s, so moren returns after 3.5 s. A ChangeFace in between
        // stops the pending step, and the rest of the chain is dropped.
        c->ChangeFaceAMinites(CharacterFace::chi, 2.0f, [ref] {
            if (!ref) return;
            ref->ChangeFaceAMinites(CharacterFace::kaixin, 1.5f, [ref] {
                if (ref) ref->ChangeFace(CharacterFace::moren);
            });
        });
    }
    Smoke(EffectPoint());
}

void CharaMouthVessel::EatSound(Goods* eatFood) {
    if (AudioManager* audio = AudioManager::Instance()) {
        bool cup = eatFood && eatFood->GetComponent<Cup>();
        audio->PlaySound(cup ? SoundType::drink : (engine::Random::Range(0, 2) == 0 ? SoundType::eatFood1 : SoundType::eatFood2));
    }
}

void CharaMouthVessel::Smoke(engine::Transform* at) {
    MyGlobal* g = MyGlobal::Instance();
    GameObjectPool* pool = GameObjectPool::Instance();
    engine::GameObject* smoke = g ? g->Smoke_Food() : nullptr;
    // smoke can be non-null only when g is, so g needs no check of its own here.
    if (smoke && pool) pool->CreateObject(smoke, at->position(), g->ActiveScene_Tf());
}
