/*
 * Writes a trace entry for each raise and then notifies the listeners, so raises that reach nobody
 * are recorded too. The events live in the one shared instance, which Start keeps across scene
 * loads.
 */
#include "frame/MyEvent.h"

#include <string>

namespace {

void TraceRaise(const char* name) { engine::Trace::Get().Emit("event", {{"name", name}}); }

template <class E>
void TraceRaise(const char* name, E arg) {
    // Stores the enumerator's name instead of its number, so E must be an enum that EnumName can
    // handle.
    engine::Trace::Get().Emit("event", {{"name", name}, {"arg", std::string(engine::EnumName(arg))}});
}

}  // namespace

// The subscriptions are members of this instance and would be lost with it on a scene change.
void MyEvent::Start() { engine::object::DontDestroyOnLoad(gameObject()); }

void MyEvent::_StartLoadingScene() {
    // Traced before raising, so an event raised by a listener appears after the one that caused
    // it.
    TraceRaise("startLoadingScene");
    if (!startLoadingScene.empty()) startLoadingScene.Raise();
}

void MyEvent::_GetMyData() {
    TraceRaise("GetMyData");
    if (!GetMyData.empty()) GetMyData.Raise();
}

void MyEvent::_LoadSceneDone(SceneNameType sceneNameType) {
    TraceRaise("LoadSceneDone", sceneNameType);
    if (!LoadSceneDone.empty()) LoadSceneDone.Raise(sceneNameType);
}

void MyEvent::_CloseLoading(SceneNameType sceneNameType) {
    TraceRaise("CloseLoading", sceneNameType);
    if (!CloseLoading.empty()) CloseLoading.Raise(sceneNameType);
}

void MyEvent::_UpdateShow_ToyCollInScene(LToolsEnum lToolsEnum) {
    TraceRaise("UpdateShow_ToyCollInScene", lToolsEnum);
    if (!UpdateShow_ToyCollInScene.empty()) UpdateShow_ToyCollInScene.Raise(lToolsEnum);
}

void MyEvent::WinFood() {
    TraceRaise("winFood");
    if (!winFood.empty()) winFood.Raise();
}
