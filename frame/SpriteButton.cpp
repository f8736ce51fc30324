/*
 * Gathers the sprites of the scene's buttons at start; on a tap, raises MyOnClick only if this
 * sprite has the highest sorting order met so far.
 */
#include "frame/SpriteButton.h"

#include "frame/CommonUtil.h"

void SpriteButton::Start() {
    sprite_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    // Buttons created after this scan are not compared.
    all_.clear();
    for (SpriteButton* b : engine::Engine::Current().FindObjectsOfType<SpriteButton>())
        if (auto* sr = b->GetComponent<engine::SpriteRenderer>()) all_.emplace_back(sr);
}

void SpriteButton::Update() {
    engine::SpriteRenderer* sr = sprite_.Get();
    if (!sr || !Util::CommonUtil::SpriteBtn(sr)) return;
    for (const auto& other : all_)
        if (const engine::SpriteRenderer* o = other.Get()) maxLayer_ = std::max(maxLayer_, o->sortingOrder);
    if (sr->sortingOrder == maxLayer_) MyOnClick.Invoke();
}
