/*
 * Forwards going back to the persistent root, doing nothing without one.
 */
#include "frame/BackScene.h"

#include "frame/DontDestory.h"

void BackScene::GoBack() { GoBackTo(backSceneName); }

void BackScene::GoBackTo(SceneNameType target) {
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(target, false);
}
