/*
 * Switches an object between its closed and open looks and keeps the kinds list of the Toys beside
 * it in step with its children. Start hooks the touch event and leaves the closed look showing.
 * Each touch closes the look again and then adjusts the list.
 */
#include "play/isHandVessel.h"

#include "engine/render/SpriteRenderer.h"
#include "play/Toys.h"

namespace {

template <class V>
typename V::value_type At(const V& v, int i) {
    // An index outside the list gives an empty value, here a null sprite.
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : typename V::value_type{};
}

}  // namespace

void isHandVessel::Start() {
    if (auto* toy = gameObject()->GetComponent<Toys>()) {
        engine::Ref<isHandVessel> self(this);
        toy->MyOnTouchDown.AddListener({GetHandle(), "HandLook"}, [self] {
            if (self) self->OnTouchDown();
        });
    }
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSprite(At(spriteClose, BookID));
    if (transform()->childCount() > 0) {
        engine::GameObject* open = transform()->GetChild(0)->gameObject();
        if (!open->GetComponent<engine::SpriteRenderer>())
            open->AddComponent<engine::SpriteRenderer>()->SetSprite(At(spriteOpen, BookID));
        open->SetActive(false);
    }
}

void isHandVessel::ShowOpen(bool open) {
    if (auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetEnabled(!open);
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(open);
}

void isHandVessel::OnTouchDown() {
    ShowOpen(false);
    auto* toy = gameObject()->GetComponent<Toys>();
    if (!toy) return;
    auto& kinds = toy->hitCharaTitles;
    const int children = transform()->childCount();
    // Two kinds become one when there are two or more children; otherwise a lone kind gains
    // characters_hand. The size tests keep repeated touches from emptying the list or appending
    // twice.
    if (children >= 2 && kinds.size() >= 2) kinds.erase(kinds.begin());
    else if (children < 2 && kinds.size() == 1) kinds.push_back(_MyTitleEnum::characters_hand);
}
