/*
 * Reacts to a tap with two tweens of equal length, one fading the figure's material and one moving
 * the figure to a random point. Start finds the skeleton and makes the renderer's materials its
 * own, which the tap relies on to fade this figure alone. The end of the move, not of the fade,
 * destroys the object.
 */
#include "props/movers/SpineRandomMove.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "props/movers/RandomMove.h"

namespace {
// Shared by the fade and the run, so that the figure reaches alpha 0 as it arrives.
constexpr float kRunSeconds = 1.5f;
}  // namespace

void SpineRandomMove::Start() {
    skeletonAni = GetComponent<engine::SkeletonAnimation>();
    OwnMaterials();
}

void SpineRandomMove::OwnMaterials() {
    // Copies, so that the fade changes no other figure drawn with the same data.
    engine::SkeletonAnimation* figure = skeletonAni.Get();
    // Called for its effect, not its result. Without a figure or a renderer nothing happens.
    if (engine::MeshRenderer* r = figure ? figure->meshRenderer() : nullptr) r->materials();
}

void SpineRandomMove::OnClick() {
    OwnMaterials();
    engine::SkeletonAnimation* figure = skeletonAni.Get();
    engine::MeshRenderer* r = figure ? figure->meshRenderer() : nullptr;
    if (std::shared_ptr<engine::Material> m = r ? r->material() : nullptr) {
        // The tween's callbacks hold the material weakly, so they do not keep it alive. Once it
        // has gone, the getter answers white and the setter does nothing.
        std::weak_ptr<engine::Material> weak = m;
        engine::tween::Alpha(
            [weak] {
                auto mat = weak.lock();
                return mat ? mat->color() : engine::Color::White();
            },
            [weak](engine::Color c) {
                if (auto mat = weak.lock()) mat->SetColor(c);
            },
            0, kRunSeconds, engine::Ref<engine::GameObject>(gameObject()));
    } else {
        engine::LogWarning("SpineRandomMove " + gameObject()->name() + ": no material to fade");
    }
    moveTween.Kill();
    // With a corner missing, the end is the figure's own position, so it fades on the spot.
    const engine::Vector3 end = RandomMove::EndMovePos(transform(), left.Get(), right.Get());
    engine::Ref<engine::GameObject> self(gameObject());
    // The callback holds a reference to the object rather than the component, and tests it in case
    // something else has destroyed the object first.
    moveTween = engine::tween::Move(transform(), end, kRunSeconds).OnComplete([self] {
        if (engine::GameObject* o = self.Get()) engine::object::Destroy(o);
    });
}
