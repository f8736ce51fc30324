/*
 * Runs an outfit change through two bound hooks. ChangeClothes goes through UndressClothes first,
 * so the old name and look are gone before the new name is stored and the change hook runs. A
 * missing hook is logged and its step skipped, but the name is updated all the same.
 */
#include "characters/clothes/SetClothes.h"

#include "characters/Character.h"
#include "frame/AudioManager.h"

void SetClothes::UndressClothes() {
    clothesName.clear();
    if (!undressClothes) {
        engine::LogError(kNoUndressHook);
        return;
    }
    undressClothes();
}

void SetClothes::ChangeClothes(const std::string& name) {
    engine::LogInfo(kChangeTrace + name);
    // Copied first: the undress clears the field the name may come from.
    const std::string wanted = name;
    UndressClothes();
    clothesName = wanted;
    if (wanted.empty()) return;
    if (!changeClothes) {
        engine::LogError(kNoChangeHook);
        return;
    }
    if (gameObject()->GetComponentInParent<Character>())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::ChangeClothes);
    changeClothes(wanted);
}

engine::Vector3 SetClothes::HitPoint() const {
    return forHitPoint ? forHitPoint->transform()->position() : transform()->position();
}
