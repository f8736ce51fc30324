// A swing seat with its own skeletal animation: one animation loops while
// an item enters, another when it leaves. It places a seated character
// itself, so the chair's lower seat line does not apply. The rider's turn is
// kept while it waits in the character tray.
#pragma once

#include <string>

#include "engine/media/SkeletonAnimation.h"
#include "play/Chair.h"
#include "play/ICharaVessel_LoadScene.h"

class SpineQQVessel : public Chair, public ICharaVessel_LoadScene {
public:
    engine::Ref<engine::SkeletonAnimation> skeleton;
    std::string addName, removeName;

    void Start() override;
    void BackBan(Goods* chara) override;
    void BackScene(Goods* chara) override;

private:
    engine::Quaternion vector4;
    void Play(const std::string& name);
};
