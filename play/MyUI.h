// Shows or hides the back button per location.
#pragma once

#include "engine/core/Core.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"

class Back_Btn;

class MyUI : public MonoSingleton<MyUI> {
public:
    engine::Ref<Back_Btn> backBtn;

    // Finds the child "Back_Btn" and follows LoadSceneDone.
    void Start() override;
    void ShowHideBackBtn(bool isShow);

private:
    void OnLoadSceneDone(SceneNameType location);
};
