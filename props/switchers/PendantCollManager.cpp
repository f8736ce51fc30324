/*
 * Subscribes to the buttons of its direct children, so a click on one reaches OnClick, which sets
 * isclick, turns the child colliders off and starts RotMove on the child pendants.
 */
#include "props/switchers/PendantCollManager.h"

#include "engine/physics/BoxCollider2D.h"
#include "play/MyCollButton.h"
#include "props/switchers/PendantItem.h"

namespace {

// Deeper descendants and children without a box collider keep their state.
void EnableChildColliders(engine::Transform* parent, bool on) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* box = parent->GetChild(i)->gameObject()->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
}

}  // namespace

void PendantCollManager::Start() {
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* button = transform()->GetChild(i)->gameObject()->GetComponent<MyCollButton>())
            button->OnMouseClick.Add(this, &PendantCollManager::OnClick);
}

void PendantCollManager::OnClick() {
    // OpenItemColl does not clear isclick, so clicks after it end here and each pendant answers
    // through its own button.
    if (isclick) return;
    isclick = true;
    EnableChildColliders(transform(), false);
    for (int i = 0; i < transform()->childCount(); ++i)
        if (auto* pendant = transform()->GetChild(i)->gameObject()->GetComponent<PendantItem>()) pendant->RotMove();
}

void PendantCollManager::OpenItemColl() {
    MaxTime = 0;
    EnableChildColliders(transform(), true);
}
