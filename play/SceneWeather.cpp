/*
 * Switches the linked sky object on and off with this component.
 */
#include "play/SceneWeather.h"

void SceneWeather::OnEnable() {
    if (engine::GameObject* sky = sky_Obj.Get()) sky->SetActive(true);
}

void SceneWeather::OnDisable() {
    if (engine::GameObject* sky = sky_Obj.Get()) sky->SetActive(false);
}
