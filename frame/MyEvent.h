// The run-wide notice board of location switches and quest progress. A
// raise calls the listeners subscribed when it began, in subscription order;
// a listener added during a raise is first called by the next one, one
// removed during a raise is still called by it, a listener added twice runs
// twice and a removal takes its last occurrence. Listeners on switched-off
// objects are called too; listeners added with their owner component are
// dropped once it is destroyed, so add them with `Add(this, &T::Method)` or an
// owner key.
#pragma once

#include "engine/event/Event.h"
#include "frame/LToolsEnum.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"

class MyEvent : public MonoSingleton<MyEvent> {
public:
    engine::Event<> startLoadingScene;
    engine::Event<> GetMyData;
    engine::Event<SceneNameType> LoadSceneDone;
    engine::Event<SceneNameType> CloseLoading;
    engine::Event<LToolsEnum> UpdateShow_ToyCollInScene;
    // Listeners combine into it directly; raised by WinFood().
    engine::Event<> winFood;

    void Start() override;

    // Each raiser records the raise in the trace and calls the listeners when there are any.
    void _StartLoadingScene();
    void _GetMyData();
    void _LoadSceneDone(SceneNameType sceneNameType);
    void _CloseLoading(SceneNameType sceneNameType);
    void _UpdateShow_ToyCollInScene(LToolsEnum lToolsEnum);
    void WinFood();
};
