/*
 * Adds leg hiding to the chair's sitting: the leg goes once onChildAddedFin fires and returns on
 * removal. BackBan shows it again and BackScene hides it, so the rider is whole away from the
 * seat.
 */
#include "play/Chair_RideHorse.h"

#include "frame/FindHelper.h"
#include "play/IChara.h"

void Chair_RideHorse::Start() {
    Chair::Start();
    onChildAddedFin.AddListener({GetHandle(), "HideLeg"}, [](Goods* g) { ShowFarLeg(g, false); });
    onChildRemoved.AddListener({GetHandle(), "ShowLeg"}, [](Goods* g) { ShowFarLeg(g, true); });
}

void Chair_RideHorse::ShowFarLeg(Goods* chara, bool shown) {
    if (!chara || !chara->GetComponent<IChara>()) return;
    if (engine::Transform* leg = FindHelper::FindChild(chara->transform(), kFarLeg)) leg->gameObject()->SetActive(shown);
}

void Chair_RideHorse::BackBan(Goods* chara) { ShowFarLeg(chara, true); }

void Chair_RideHorse::BackScene(Goods* chara) { ShowFarLeg(chara, false); }
