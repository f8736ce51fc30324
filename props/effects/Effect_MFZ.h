// A container that puts a pooled effect copy on every item it takes and on
// a character put back into it after a visit to the tray; the copies are
// found again by the name "ps_back(Clone)", so the template is named ps_back.
#pragma once

#include "play/ICharaVessel_LoadScene.h"
#include "play/Vessel.h"

class Effect_MFZ : public Vessel, public ICharaVessel_LoadScene {
public:
    static constexpr const char* kCopyName = "ps_back(Clone)";

    engine::Ref<engine::GameObject> game;

    void Start() override;
    void BackBan(Goods* chara) override;
    void BackScene(Goods* chara) override;

protected:
    virtual void PutEffectOn(Goods* item);
    virtual void TakeEffectOff(Goods* item);
};
