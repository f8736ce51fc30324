/*
 * Runs one routine from Start that activates obj and, about 1.2 s after the start, changes its
 * layer together with that of its whole subtree.
 */
#include "props/dev/Test.h"

#include <functional>

namespace {

constexpr float kShowAfter = 1.0f;
constexpr float kLayerAfter = 0.2f;
constexpr int kLayer = 6;

void SetLayerBelow(engine::Transform* t) {
    t->gameObject()->SetLayer(kLayer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerBelow(t->GetChild(i));
}

}  // namespace

void Test::Start() { StartCoroutine(ShowThenMoveLayer()); }

engine::Routine Test::ShowThenMoveLayer() {
    engine::Ref<Test> self(this);
    engine::Wait show = engine::WaitForSeconds(kShowAfter);
    co_await show;
    // The component may be destroyed during the wait, so members are reached through self and only
    // after this check.
    if (!self) co_return;
    engine::GameObject* o = self->obj.Get();
    if (!o) {
        engine::LogWarning("Test " + self->gameObject()->name() + ": no obj to show");
        co_return;
    }
    o->SetActive(true);
    engine::Wait layer = engine::WaitForSeconds(kLayerAfter);
    co_await layer;
    if (!self) co_return;
    // obj is read again, as it may have gone during the second wait.
    if (engine::GameObject* shown = self->obj.Get()) SetLayerBelow(shown->transform());
}
