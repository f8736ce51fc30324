#include "frame/Main_LoadScene.h"

#include "frame/DontDestory.h"
#include "frame/TouchClick.h"

void Main_LoadScene::Start() {
    TouchItem::Start();
    ListenTouchClick(*this, this, &Main_LoadScene::Enter);
}

void Main_LoadScene::Enter() {
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(targetSceneName, true);
}
