/*
 * Listens for finished location switches from Awake on: arriving at its own location instantiates
 * the template under this object, and a switch whose last location was that one destroys the copy.
 */
#include "frame/LittleGame.h"

#include "frame/DontDestory.h"
#include "frame/MyEvent.h"

void LittleGame::Awake() { MyEvent::Instance()->LoadSceneDone.Add(this, &LittleGame::OnLoadSceneDone); }

void LittleGame::OnLoadSceneDone(SceneNameType sceneName) {
    if (sceneName == thisSceneType) {
        if (engine::GameObject* templ = game_Obj.Get())
            go = engine::object::Instantiate(templ, transform());
        else
            engine::LogWarning("LittleGame: no game_Obj template on " + gameObject()->name());
    }
    if (DontDestory::Instance()->lastSceneName == thisSceneType && go) {
        engine::object::Destroy(go.Get());
        go.Reset();
    }
}
