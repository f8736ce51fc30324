#include "frame/LoadingZi.h"

#include "frame/DontDestory.h"

using namespace engine;

void LoadingZi::Awake() { sr_ = GetComponent<SpriteRenderer>(); }

void LoadingZi::OnEnable() {
    const auto& hints = DontDestory::Iszh() ? hint_zh : hint_en;
    SpriteRenderer* sr = sr_.Get();
    // An empty list leaves the picture as the scene set it.
    if (!sr || hints.empty()) return;
    int pick = Random::Range(0, static_cast<int>(hints.size()));
    sr->SetSprite(hints[pick]);
}
