/*
 * Hands a click on startBtn to BackScene::GoBackTo with the scene set in backSceneName; without a
 * button it only warns.
 */
#include "frame/StartGame.h"

#include "frame/BackScene.h"

void StartGame::Start() {
    if (startBtn)
        startBtn->OnMouseClick.Add(this, &StartGame::OnStartClick);
    else
        engine::LogWarning("StartGame: no startBtn on " + gameObject()->name() +
                           "; the start page cannot be left");
}

void StartGame::OnStartClick() { BackScene::GoBackTo(backSceneName); }
