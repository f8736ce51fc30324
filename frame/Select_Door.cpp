/*
 * Scales the door's parent on press and release, and on a click requests the next location and
 * plays the door sound. Press and release share one tween handle, so a new scale tween replaces
 * the running one.
 */
#include "frame/Select_Door.h"

#include "frame/AudioManager.h"
#include "frame/DontDestory.h"

void SetLayerRecursively(engine::GameObject* root, int layer) {
    if (!root) return;
    root->SetLayer(layer);
    engine::Transform* t = root->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

engine::Transform* Select_Door::Parent() const {
    engine::Transform* parent = transform()->parent();
    // A door without a parent scales itself.
    return parent ? parent : transform();
}

void Select_Door::Start() {
    MyCollButton::Start();
    // Taken before the press handlers are attached, so OnUp returns to the unpressed scale.
    parentScale = Parent()->localScale();
    OnMouseDown_.Add(this, &Select_Door::OnDown);
    OnMouseUp_.Add(this, &Select_Door::OnUp);
    OnMouseClick.Add(this, &Select_Door::MouseClick);
    SetLayerRecursively(Parent()->gameObject(), kHubLayer);
}

void Select_Door::OnDown() {
    // Without this, a press soon after a release would leave two tweens writing the same scale.
    scaleTween_.Kill();
    scaleTween_ = engine::tween::Scale(Parent(), 0.75f, 0.1f);
}

void Select_Door::OnUp() {
    scaleTween_.Kill();
    scaleTween_ = engine::tween::Scale(Parent(), parentScale, 0.2f);
}

void Select_Door::MouseClick() {
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(nextSceneName, true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::enterBtn, false);
}
