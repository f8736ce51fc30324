// A sky placed outside its location that follows the location's visibility.
#pragma once

#include "engine/core/Core.h"

class SceneWeather : public engine::Component {
public:
    engine::Ref<engine::GameObject> sky_Obj;

    void OnEnable() override;
    void OnDisable() override;
};
