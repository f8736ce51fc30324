/*
 * Plays a looping animation when goods enter or leave, and keeps a character's local rotation from
 * BackBan until BackScene. There is one slot for it, so a second BackBan overwrites the first
 * rotation.
 */
#include "play/SpineQQVessel.h"

void SpineQQVessel::Start() {
    Chair::Start();
    // The listeners check this reference first, so they do nothing once the vessel is gone.
    engine::Ref<SpineQQVessel> self(this);
    onChildAdded.AddListener({GetHandle(), "PlayAdd"}, [self](Goods*) {
        if (self) self->Play(self->addName);
    });
    onChildRemoved.AddListener({GetHandle(), "PlayRemove"}, [self](Goods*) {
        if (self) self->Play(self->removeName);
    });
}

void SpineQQVessel::Play(const std::string& name) {
    if (engine::SkeletonAnimation* anim = skeleton.Get()) anim->state().SetAnimation(0, name, true);
}

void SpineQQVessel::BackBan(Goods* chara) {
    if (!chara) return;
    vector4 = chara->transform()->localRotation();
    chara->transform()->SetEulerAngles({0, 0, 0});
}

void SpineQQVessel::BackScene(Goods* chara) {
    if (chara) chara->transform()->SetLocalRotation(vector4);
}
