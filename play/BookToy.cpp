/*
 * Swaps the book's sprite and refits its box collider as a character's hand takes and releases it.
 * Start records the closed sprite and the box's size and centre, then subscribes to the enter and
 * leave events; the leave handler puts the recorded values back. Containers other than a
 * CharaHandVessel change nothing.
 */
#include "play/BookToy.h"

#include "characters/CharaHandVessel.h"
#include "engine/physics/BoxCollider.h"
#include "frame/MyConst.h"

void BookToy::Start() {
    Goods::Start();
    bookSR = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    // The sprite shown at start counts as the closed look, so the book must start closed.
    if (engine::SpriteRenderer* sr = bookSR.Get()) closeBookSpr = sr->sprite();
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) {
        startSize = box->size();
        startCenter = box->center();
        hasBox_ = true;
    }
    engine::Ref<BookToy> self(this);
    const engine::Handle owner = GetHandle();
    onInVessel.AddListener({owner, "BookOpen"}, [self](Vessel* v) {
        if (self) self->OnInVessel(v);
    });
    onOutVessel.AddListener({owner, "BookClose"}, [self](Vessel* v) {
        if (self) self->OnOutVessel(v);
    });
}

void BookToy::OnInVessel(Vessel* vessel) {
    if (!vessel) return;
    engine::LogInfo("BookToy: " + gameObject()->name() + " in " + vessel->gameObject()->name());
    if (!dynamic_cast<CharaHandVessel*>(vessel)) return;
    engine::SpriteRenderer* sr = bookSR.Get();
    if (!sr || !openBookSpr) return;
    sr->SetSprite(openBookSpr);
    auto* box = gameObject()->GetComponent<engine::BoxCollider>();
    if (!box) return;
    // The open look's world box, in the toy's unlifted scale.
    const engine::Bounds b = sr->bounds();
    // With a dragScale of 1.2, a look 2.4 wide gives a box 2 wide.
    const engine::Vector3 size = b.size() / MyConst::dragScale;
    box->SetSize({size.x, size.y, 1});
    // A collider's centre is local, so the toy's position comes off first.
    box->SetCenter((b.center - transform()->position()) / MyConst::dragScale);
}

void BookToy::OnOutVessel(Vessel* vessel) {
    if (!dynamic_cast<CharaHandVessel*>(vessel)) return;
    if (engine::SpriteRenderer* sr = bookSR.Get()) sr->SetSprite(closeBookSpr);
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>(); box && hasBox_) {
        box->SetSize(startSize);
        box->SetCenter(startCenter);
    }
}
