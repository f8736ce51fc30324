/*
 * Turns its own touch click into a scene load request on the DontDestory instance, when one
 * exists.
 */
#include "frame/Main_LoadScene.h"

#include "frame/DontDestory.h"

void Main_LoadScene::Start() {
    TouchItem::Start();
    MyOnTouchClick.AddListener(this, &Main_LoadScene::Enter);
}

void Main_LoadScene::Enter() {
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(targetSceneName, true);
}
