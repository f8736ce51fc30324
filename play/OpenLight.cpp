/*
 * Keeps a lamp's picture, its isLighting flag and the shared light level in step: Start counts the
 * lamp once, and each click flips the flag and moves the level by one step.
 */
#include "play/OpenLight.h"

#include "frame/AudioManager.h"
#include "play/MyGlobalLight.h"

void OpenLight::Start() {
    engine::Transform* t = transform();
    if (t->childCount() > 0) lightObj = t->GetChild(0)->gameObject();
    if (engine::GameObject* light = lightObj.Get()) light->SetActive(isLighting);
    else engine::LogWarning("OpenLight: " + gameObject()->name() + " has no lamp picture child");
    const bool lit = lightObj ? lightObj->activeSelf() : isLighting;
    if (MyGlobalLight* light = MyGlobalLight::Instance()) light->ChangeLight(!lit, 1);
    OnMouseClick.Add(this, &OpenLight::OnClick);
    // SwitchLight plays the sound itself, so the button's own click sound is switched off.
    clickPlaySound = false;
}

void OpenLight::OnClick() {
    isLighting = !isLighting;
    SwitchLight();
}

void OpenLight::SwitchLight() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(playSound == SoundType::none ? SoundType::clickLight : playSound, false);
    if (engine::GameObject* light = lightObj.Get()) light->SetActive(isLighting);
    if (MyGlobalLight* light = MyGlobalLight::Instance()) light->ChangeLight(!isLighting, 1);
}
