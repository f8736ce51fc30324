// A set of objects that take turns being shown, one every `duration`
// seconds, for as long as the component is enabled.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class SwitchObjTime : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> objs;
    float duration = 0.5f;
    // The object shown next; kept while disabled, so the turn goes on where it stopped.
    int nowIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    void HideAllObjs();

private:
    engine::Routine Turn();
    engine::Coroutine turn_;
};
