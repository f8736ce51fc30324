// Immediate-mode GUI for tool components: inside OnGUI, each Button call
// stands for one button drawn this frame. Nothing is drawn; every button is
// recorded (label, rect), and a press made by a test or a scenario step
// reaches the first button of that label drawn in a later frame's GUI pass,
// so Button returns true in the frame after the press.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"

namespace engine {

class ImmediateGui : public Service {
public:
    struct DrawnButton {
        std::string label;
        Rect rect;
        long long frame = 0;
    };

    explicit ImmediateGui(Engine& engine);
    // The current engine's; created on first use.
    static ImmediateGui& Get();

    // Only inside OnGUI; elsewhere it logs an error and returns false.
    static bool Button(Rect rect, const std::string& label);
    // Presses the button labelled `label` as a pointer would. A press no
    // button of the next GUI pass takes is dropped with a warning.
    static void Press(const std::string& label);

    // The buttons of the latest GUI pass, in call order.
    const std::vector<DrawnButton>& buttons() const { return last_; }
    // Presses still waiting for their GUI pass.
    std::size_t pendingPresses() const { return presses_.size(); }

private:
    struct PendingPress {
        std::string label;
        long long frame;
    };
    bool DoButton(Rect rect, const std::string& label);
    void DoPress(const std::string& label);
    void EndPass();

    Engine& engine_;
    std::vector<PendingPress> presses_;
    std::vector<DrawnButton> current_;
    std::vector<DrawnButton> last_;
    long long passFrame_ = -1;
};

}  // namespace engine
