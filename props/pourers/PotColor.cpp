/*
 * Recolours the pot's soup at random whenever its opening reports an added item. Start matches the
 * main surface to the second soup sprite and subscribes to the opening; from then on OnIngredient
 * does the work, painting both sprites with one drawn colour so that they stay alike.
 */
#include "props/pourers/PotColor.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "frame/FindHelper.h"
#include "props/pourers/ColorOfSoup.h"

engine::SpriteRenderer* PotColor::SecondSoup() {
    // Only the pot's own child: a spoon resting in the pot has one of that name too.
    engine::Transform* t = transform()->Find("WaterColl");
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void PotColor::Start() {
    if (engine::SpriteRenderer* second = SecondSoup(); second && water) water->color = second->color;
    if (engine::Transform* opening = FindHelper::FindChild(transform(), "ColorOfSoup"))
        FoodVesse = opening->gameObject()->GetComponent<ColorOfSoup>();
    if (!FoodVesse) {
        engine::LogWarning("PotColor " + gameObject()->name() + ": no opening \"ColorOfSoup\"");
        return;
    }
    engine::Ref<PotColor> self(this);
    FoodVesse->onChildAdded.AddListener({GetHandle(), "PotColor.added"}, [self](Goods* g) {
        if (self) self->OnIngredient(g);
    });
}

void PotColor::OnIngredient(Goods*) {
    // An empty list has no index to draw, so the soup and the smoke are left alone.
    if (startcolor.empty()) {
        engine::LogWarning("PotColor " + gameObject()->name() + ": no colours to choose from");
        return;
    }
    const engine::Color c = startcolor[engine::Random::Range(0, static_cast<int>(startcolor.size()))];
    if (water) water->color = c;
    if (engine::Transform* smoke = FindHelper::FindChild(transform(), "HotSmoke(Clone)")) {
        // Without this the earlier tween would hide the new puff too soon: with ingredients at 0 s
        // and 2 s the smoke goes at 5 s, not at 3 s.
        tweener.Kill();
        smoke->gameObject()->SetActive(true);
        engine::Ref<engine::GameObject> puff(smoke->gameObject());
        // The tween also serves as the timer that hides the smoke when it completes.
        tweener = engine::tween::Scale(smoke, {1, 1, 1}, kSmokeTime);
        tweener.OnComplete([puff] {
            if (puff) puff->SetActive(false);
        });
    }
    if (engine::SpriteRenderer* second = SecondSoup()) second->color = c;
}
