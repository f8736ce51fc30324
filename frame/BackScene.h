// Leads back: to backSceneName, or with None to the previous location on the
// back stack.
#pragma once

#include "engine/core/Core.h"
#include "frame/SceneNameType.h"

class BackScene : public engine::Component {
public:
    SceneNameType backSceneName = SceneNameType::None;

    virtual void GoBack();

    // LoadSceneFakeAsync(target, false) on the persistent root.
    static void GoBackTo(SceneNameType target);
};
