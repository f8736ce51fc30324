/*
 * Start hands the scene change to DontDestory; without an instance nothing happens.
 */
#include "frame/demoGame.h"

#include "frame/DontDestory.h"

void demoGame::Start() {
    if (DontDestory* root = DontDestory::Instance()) root->LoadSceneFakeAsync(nextSceneName, true);
}
