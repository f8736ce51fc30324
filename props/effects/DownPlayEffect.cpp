/*
 * Binds one handler to a press event, chosen once at Start, which plays a sound and the particles.
 */
#include "props/effects/DownPlayEffect.h"

#include "frame/AudioManager.h"
#include "play/MyCollButton.h"
#include "play/TouchItem.h"

void DownPlayEffect::Start() {
    engine::Ref<DownPlayEffect> self(this);
    auto down = [self] {
        if (self) self->OnDown();
    };
    if (TouchItem* item = GetComponent<TouchItem>()) {
        item->MyOnTouchDown.AddListener({GetHandle(), "DownPlayEffect"}, down);
        // Returning here keeps the button branch from running as well, so one press does not reach
        // OnDown through both events.
        return;
    }
    MyCollButton* button = GetComponent<MyCollButton>();
    if (!button) button = gameObject()->AddComponent<MyCollButton>();
    button->OnMouseDown_.Add({GetHandle(), "DownPlayEffect"}, down);
}

void DownPlayEffect::OnDown() {
    AudioManager::Instance()->PlaySound(soundType, false);
    if (par) par->Play();
}
