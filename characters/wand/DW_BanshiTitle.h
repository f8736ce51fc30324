// The tabs of the workshop's panel: the open tab's button pulses and only its
// content shows.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

class DW_BanshiTitle : public engine::Component {
public:
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kResetSeconds = 0.2f;

    std::vector<engine::Ref<engine::Button>> titleButtons;
    std::vector<engine::Ref<engine::GameObject>> chipsContents;
    std::vector<engine::Tween> scaleTweens;
    int lastCLickIndex = 0;

    // Wires the buttons and opens tab 0.
    void Start() override;
    void OnDestroy() override;

    void SwitchTitle(int index);

private:
    void OnTitleClick(int index);
};
