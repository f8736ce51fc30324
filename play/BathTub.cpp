/*
 * Runs the water, bubbles and sound of a tub. Items entering or leaving the vessel switch bubbles
 * and water together, while a click on pentou toggles only the water, judged by whether water_Part
 * is active. OpenWater and CloseWater share sourceItem, the channel of the water loop.
 */
#include "play/BathTub.h"

#include <string>

#include "frame/AudioManager.h"
#include "frame/FindHelper.h"

void BathTub::Awake() {
    // Filled in here rather than in Start because OnEnable already reads vessel.
    if (!vessel) vessel = GetComponent<Vessel>();
}

void BathTub::Start() {
    if (!bubble_Part)
        if (engine::Transform* t = FindHelper::FindChild(transform(), "Bubble")) bubble_Part = t->gameObject();
    if (!water_Part)
        if (engine::Transform* t = FindHelper::FindChild(transform(), "Waterdrops")) water_Part = t->gameObject();
    engine::Ref<BathTub> self(this);
    if (vessel) {
        vessel->onChildAdded.AddListener({GetHandle(), "OpenWater"}, [self](Goods*) {
            if (!self) return;
            self->SetBubbles(true);
            self->OpenWater();
        });
        vessel->onChildRemoved.AddListener({GetHandle(), "CloseWater"}, [self](Goods*) {
            if (!self) return;
            self->SetBubbles(false);
            self->CloseWater();
        });
    }
    // The vessel listeners are in place before this return, so a tub without a shower head still
    // reacts to items.
    if (!pentou) {
        engine::LogError("BathTub " + gameObject()->name() + ": no shower head");
        return;
    }
    pentou->OnMouseClick.Add({GetHandle(), "pentou"}, [self] {
        if (!self || !self->water_Part) return;
        if (self->water_Part->activeSelf()) self->CloseWater();
        else self->OpenWater();
    });
}

void BathTub::OnEnable() {
    if (vessel && vessel->itemCount > 0) PlayWaterSound();
}

void BathTub::SetBubbles(bool on) {
    if (bubble_Part) bubble_Part->SetActive(on);
}

void BathTub::PlayWaterSound() {
    if (AudioManager* audio = AudioManager::Instance()) sourceItem = audio->PlaySound(SoundType::huasa, true);
}

void BathTub::OpenWater() {
    if (!water_Part) return;
    water_Part->SetActive(true);
    // Under an inactive parent the water is only marked as on, without sound; a held channel
    // prevents a second loop.
    if (water_Part->activeInHierarchy() && !sourceItem) PlayWaterSound();
}

void BathTub::CloseWater() {
    if (water_Part) water_Part->SetActive(false);
    AudioSourceItem* channel = sourceItem.Get();
    // The channel is stopped only while it still carries this sound's name, so another sound that
    // has taken it over plays on.
    if (channel && channel->audioname == engine::EnumName(SoundType::huasa))
        if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(channel);
    sourceItem = nullptr;
}
