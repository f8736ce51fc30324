// The ear of the scene. There should be exactly one enabled listener on an
// active object; a second one logs a warning when it becomes enabled.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master volume of the current engine, 0..1 (clamped).
    static float volume();
    static void SetVolume(float v);
    // Enabled listeners on active objects.
    static int ActiveCount();
    static bool Exists() { return ActiveCount() > 0; }

    // Registers with the audio system of the current engine.
    void Awake() override;
    // Warns when this makes more than one active listener.
    void OnEnable() override;
    // Leaves the audio system.
    void OnDestroy() override;

private:
    void EnsureRegistered();
    bool registered_ = false;
};

}  // namespace engine
