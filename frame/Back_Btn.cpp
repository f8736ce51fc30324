/*
 * Handles the back button's click: in SelectRoom it loads StartGame, elsewhere it ends the pulse,
 * plays its sounds and goes back. Events from the hub start the pulse and make the button usable
 * again when loading starts.
 */
#include "frame/Back_Btn.h"

#include "frame/AudioManager.h"
#include "frame/BackScene.h"
#include "frame/DontDestory.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"

void Back_Btn::Start() {
    MyCollButton::Start();
    backBtn = this;
    if (MyEvent* hub = MyEvent::Instance()) {
        hub->startLoadingScene.Add(this, &Back_Btn::OnStartLoadingScene);
        hub->winFood.Add(this, &Back_Btn::EndFoo);
    }
    OnMouseClick.Add(this, &Back_Btn::OnBackClick);
}

void Back_Btn::OnBackClick() {
    MyGlobal* global = MyGlobal::LiveInstance();
    // Without a live MyGlobal the click takes the ordinary way back.
    if (global && global->ActiveScene_Enum == SceneNameType::SelectRoom) {
        if (DontDestory* root = DontDestory::Instance())
            root->LoadSceneFakeAsync(SceneNameType::StartGame, true);
        return;
    }
    pulseTween.Kill();
    // A killed pulse can leave the scale between 1 and 1.2, so it is set back.
    transform()->SetLocalScale({1, 1, 1});
    if (DontDestory* root = DontDestory::Instance()) root->PlayClickSound();
    GoBack();
}

void Back_Btn::GoBack() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::BackBtn, false);
    BackScene::GoBackTo(backSceneName);
}

void Back_Btn::SetBtnCanUse(bool canUse) { canClick = canUse; }

void Back_Btn::OnStartLoadingScene() { SetBtnCanUse(true); }

void Back_Btn::EndFoo() {
    // Ends an earlier pulse so that two endless tweens never compete for the scale.
    pulseTween.Kill();
    pulseTween = engine::tween::Scale(transform(), 1.2f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}
