/*
 * Gives the openable furniture its shared lookups for parts and click buttons, and a sound call
 * that tolerates a missing audio manager.
 */
#include "props/furniture/FurnitureParts.h"

#include "frame/AudioManager.h"
#include "frame/FindHelper.h"
#include "play/MyCollButton.h"

void FindPart(engine::Transform* root, std::string_view name, engine::Ref<engine::GameObject>& part) {
    if (engine::Transform* t = FindHelper::FindChild(root, name)) part = t->gameObject();
}

void PlayFurnitureSound(SoundType sound) {
    if (sound == SoundType::none) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

std::vector<MyCollButton*> TapButtons(engine::GameObject* self, const engine::Ref<engine::GameObject>& a,
                                      const engine::Ref<engine::GameObject>& b) {
    // A button on the object itself rules out those on the parts, so the caller wires one or the
    // other.
    if (MyCollButton* own = self->GetComponent<MyCollButton>()) return {own};
    std::vector<MyCollButton*> out;
    for (const engine::Ref<engine::GameObject>& part : {a, b})
        if (MyCollButton* button = part ? part->GetComponent<MyCollButton>() : nullptr) out.push_back(button);
    // Empty when no button was found; a caller that loops over the list then wires nothing.
    return out;
}
