/*
 * Tracks whether the spoon holds soup and fills it from a pot while the toy is held. The press
 * turns the reach on and starts Dip, which needs the same pot at two polls 0.5 s apart before
 * calling MounsDown; EatFood empties the spoon again. IsSoup links them: while it is set, Dip only
 * idles.
 */
#include "props/pourers/SpoonItem.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Toys.h"
#include "props/pourers/PotColor.h"
#include "props/pourers/PourerPoll.h"

void SpoonItem::Start() {
    if (engine::Transform* t = transform()->Find("WaterColl")) water_Coll = t->gameObject()->GetComponent<engine::Collider>();
    pourers::ListenToHolding(this, GetComponent<Toys>(), "SpoonItem", [](SpoonItem& k) { k.OnTouchDown(); },
                             [](SpoonItem& k) { k.OnTouchUp(); });
}

engine::SpriteRenderer* SpoonItem::Soup() {
    engine::Transform* t = transform()->Find("WaterColl");
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void SpoonItem::EatFood() {
    IsSoup = false;
    // Only the renderer goes off, because the same child also carries the reach collider.
    if (engine::SpriteRenderer* soup = Soup()) soup->SetEnabled(false);
}

void SpoonItem::MounsDown(engine::Color colour) {
    if (engine::SpriteRenderer* soup = Soup()) {
        soup->gameObject()->SetActive(true);
        soup->SetEnabled(true);
        soup->color = colour;
    }
    IsSoup = true;
}

void SpoonItem::OnTouchDown() {
    // The reach is on before the first poll, so that poll already counts.
    if (engine::Transform* t = transform()->Find("WaterColl")) t->gameObject()->SetActive(true);
    if (water_Coll) water_Coll->SetEnabled(true);
    StopCoroutine(dip_);
    dip_ = StartCoroutine(Dip());
}

void SpoonItem::OnTouchUp() {
    // IsSoup and the soup sprite are left as they are, so a full spoon stays full when let go.
    StopCoroutine(dip_);
    if (water_Coll) water_Coll->SetEnabled(false);
}

engine::Routine SpoonItem::Dip() {
    for (;;) {
        if (IsSoup) {
            // A full spoon must still wait here, or the loop would never yield. Once emptied it is
            // noticed within 0.2 s, and a refill takes another 0.5 s.
            co_await engine::WaitForSeconds(kFullWait);
            continue;
        }
        const pourers::Hits hits = pourers::Overlapping(water_Coll.Get(), ColorEnums);
        canAddWater = !hits.empty();
        engine::LogInfo(pourers::BoolText(canAddWater));
        co_await engine::WaitForSeconds(kPollInterval);
        if (!canAddWater) continue;
        for (engine::Collider* c : pourers::StillOverlapping(hits, water_Coll.Get(), ColorEnums)) {
            PotColor* pot = c->gameObject()->GetComponent<PotColor>();
            if (!pot) continue;
            // A pot without a soup surface gives white. With several pots under the reach, the
            // last one's colour stays.
            MounsDown(pot->water ? pot->water->color : engine::Color::White());
        }
    }
}
