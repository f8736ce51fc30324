/*
 * Adds a greeting animation and a review-page click to the collider button, and borrows the door's
 * layer helper.
 */
#include "frame/Select_RateUs.h"

#include "engine/media/ArmatureComponent.h"
#include "frame/DontDestory.h"
#include "frame/Select_Door.h"
#include "services/GetHighPraise.h"

void Select_RateUs::Start() {
    MyCollButton::Start();
    // With no armature only the greeting is skipped; the click and the layer below are still set
    // up.
    if (auto* anim = gameObject()->GetComponentInChildren<engine::ArmatureComponent>(true))
        anim->animation().Play(DontDestory::Iszh() ? "hd" : "hd_ying");
    else
        engine::LogWarning("Select_RateUs: no armature under " + gameObject()->name());
    OnMouseClick.Add(this, &Select_RateUs::RateUs);
    SetLayerRecursively(gameObject(), Select_Door::kHubLayer);
}

void Select_RateUs::RateUs() { GetHighPraise::OpenHighPraise(); }
