/*
 * Finds the back button once at start, then on each LoadSceneDone hides it for the locations in
 * MyGlobal's hideBackBtnScenes and shows it for the rest.
 */
#include "play/MyUI.h"

#include <algorithm>

#include "frame/Back_Btn.h"
#include "frame/FindHelper.h"
#include "frame/MyEvent.h"
#include "play/MyGlobal.h"

void MyUI::Start() {
    if (engine::Transform* t = FindHelper::FindChild(transform(), "Back_Btn"))
        backBtn = t->gameObject()->GetComponent<Back_Btn>();
    if (!backBtn) engine::LogWarning("MyUI: no \"Back_Btn\" under " + gameObject()->name());
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &MyUI::OnLoadSceneDone);
}

void MyUI::ShowHideBackBtn(bool isShow) {
    // Without a button this does nothing, so a scene lacking one only gets the warning from Start.
    if (backBtn) backBtn->gameObject()->SetActive(isShow);
}

void MyUI::OnLoadSceneDone(SceneNameType location) {
    MyGlobal* global = MyGlobal::Instance();
    if (!global) return;
    const auto& hidden = global->hideBackBtnScenes;
    ShowHideBackBtn(std::find(hidden.begin(), hidden.end(), location) == hidden.end());
}
