/*
 * Turns two kinds of events into Push and Pop, which add or remove soundType in the music stack
 * and switch the effect along with it. The container events of thisGoods count only for a hand
 * that has a character. The loading events count only while the global leftRange is set, and on
 * closing they look up the holder afresh.
 */
#include "props/sound/Stage_DragPlaySound.h"

#include "characters/CharaHandVessel.h"
#include "frame/MyEvent.h"
#include "frame/SceneMusicGlobal.h"
#include "play/Goods.h"
#include "play/MyGlobal.h"

namespace {

// Accepts null, so callers can pass the result of a failed cast or lookup straight in.
bool HandWithCharacter(CharaHandVessel* hand) { return hand && hand->Chara(); }

bool LocationHasLeftBound() {
    MyGlobal* global = MyGlobal::Instance();
    return global && global->leftRange;
}

}  // namespace

void Stage_DragPlaySound::Start() {
    if (Goods* goods = thisGoods.Get()) {
        goods->onInVessel.AddListener(this, &Stage_DragPlaySound::InVessel);
        goods->onOutVessel.AddListener(this, &Stage_DragPlaySound::OutVessel);
    }
    if (MyEvent* hub = MyEvent::Instance()) {
        hub->startLoadingScene.Add(this, &Stage_DragPlaySound::StartLoading);
        hub->CloseLoading.Add(this, &Stage_DragPlaySound::CloseLoading);
    }
}

void Stage_DragPlaySound::OnDestroy() {
    if (Goods* goods = thisGoods.Get()) {
        goods->onInVessel.RemoveListener(this, &Stage_DragPlaySound::InVessel);
        goods->onOutVessel.RemoveListener(this, &Stage_DragPlaySound::OutVessel);
    }
    if (MyEvent* hub = MyEvent::LiveInstance()) {
        hub->startLoadingScene.Remove(this, &Stage_DragPlaySound::StartLoading);
        hub->CloseLoading.Remove(this, &Stage_DragPlaySound::CloseLoading);
    }
}

// Without a music stack in the current location there is nothing to push
// or pop; the effect still follows the instrument.
void Stage_DragPlaySound::Push() {
    if (SceneMusicGlobal* music = SceneMusicGlobal::Instance()) music->AddMusicSound(soundType);
    if (effect) effect->SetActive(true);
}

void Stage_DragPlaySound::Pop() {
    if (SceneMusicGlobal* music = SceneMusicGlobal::Instance()) music->RemoveMusicSound(soundType);
    if (effect) effect->SetActive(false);
}

void Stage_DragPlaySound::InVessel(Vessel* parentVessel) {
    if (HandWithCharacter(dynamic_cast<CharaHandVessel*>(parentVessel))) Push();
}

void Stage_DragPlaySound::OutVessel(Vessel* parentVessel) {
    if (HandWithCharacter(dynamic_cast<CharaHandVessel*>(parentVessel))) Pop();
}

void Stage_DragPlaySound::StartLoading() {
    // Pops without looking for a holder, which is why CloseLoading has to find out for itself
    // whether the track belongs back on the stack.
    if (LocationHasLeftBound()) Pop();
}

void Stage_DragPlaySound::CloseLoading(SceneNameType) {
    // The same test as in StartLoading keeps the two matched; a push without the earlier pop would
    // add the track a second time for an instrument held all along.
    if (!LocationHasLeftBound()) return;
    Goods* goods = thisGoods.Get();
    // Without goods the search for a hand starts from this component's own object.
    engine::GameObject* held = goods ? goods->gameObject() : gameObject();
    if (HandWithCharacter(held->GetComponentInParent<CharaHandVessel>())) Push();
}
