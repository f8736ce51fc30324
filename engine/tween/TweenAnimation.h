// The authored tween component: a list of tweens given as scene data, built
// on the tween engine when the component wakes (paused unless autoPlay), then
// driven by name or id from game code, scene events and scenarios.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Enum.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Colour and Fade tween a sprite renderer's colour, else a UI graphic's (image or text).
PP_ENUM(TweenAnimationType, Move, LocalMove, Rotate, LocalRotate, Scale, AnchorPos, Color, Fade, FillAmount);

// One authored tween. The end value is read from the field its kind uses:
// endValueV3 (moves, rotations in Euler degrees, scale), endValueV2 (anchored
// position), endValueColor (Color), endValueFloat (Fade alpha, FillAmount).
struct TweenAnimationEntry {
    // None: the component's own object.
    Ref<GameObject> target;
    TweenAnimationType type = TweenAnimationType::Move;
    Vector3 endValueV3;
    Vector2 endValueV2;
    Color endValueColor = Color::White();
    float endValueFloat = 0;
    float duration = 1;
    Ease easeType = Ease::OutQuad;
    float delay = 0;
    // -1 endless.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;
    // Jumps to the end value when built and plays back to where it was.
    bool isFrom = false;
    std::string id;
};

class TweenAnimation : public Component {
public:
    std::vector<TweenAnimationEntry> tweens;
    // Plays on each enable; otherwise the tweens wait, paused, for Play.
    bool autoPlay = true;
    // Killed once complete (as the tween engine does); false keeps them for Restart.
    bool autoKill = true;

    void Play();
    void Pause();
    // From the start values; the delay runs again.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    void PlayForward();
    // Back towards the start values, pausing there.
    void PlayBackwards();
    void Kill();

    // The same, only on tweens whose id matches; an unknown id logs a warning.
    void PlayById(const std::string& id);
    void PauseById(const std::string& id);
    void RestartById(const std::string& id);
    void RewindById(const std::string& id);
    void PlayForwardById(const std::string& id);
    void PlayBackwardsById(const std::string& id);
    void KillById(const std::string& id);

    // The built tweens, in list order (inert handles where an entry could not be built or was killed).
    const std::vector<Tween>& builtTweens() const { return built_; }

    // Builds every tween of the list.
    void Awake() override;
    void OnEnable() override;
    // Its tweens die with it, even those on other objects.
    void OnDestroy() override;

private:
    Tween Build(const TweenAnimationEntry& e);
    template <class F>
    void Each(const char* what, const std::string* id, F&& f);
    std::string ObjectPath() const;

    std::vector<Tween> built_;
};

// Registers TweenAnimation with the asset format.
void RegisterTweenAnimationTypes();

}  // namespace engine
