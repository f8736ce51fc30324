/*
 * Helpers that hold no state of their own. The figure lookups warn and return null instead of
 * stopping, so a caller has to test the result before using it, while the index helpers turn a
 * list size into a position for the caller's array.
 */
#include "props/players/PlayerParts.h"

#include "engine/log/Log.h"
#include "frame/FindHelper.h"

namespace players {

engine::SkeletonAnimation* SkeletonAtOrBelow(engine::Component* c, const char* who) {
    auto* s = c->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!s) engine::LogWarning(std::string(who) + ": " + c->gameObject()->name() + " has no skeleton");
    return s;
}

engine::ArmatureComponent* ArmatureAtOrBelow(engine::Component* c, const char* who) {
    auto* a = c->gameObject()->GetComponentInChildren<engine::ArmatureComponent>(true);
    if (!a) engine::LogWarning(std::string(who) + ": " + c->gameObject()->name() + " has no armature");
    return a;
}

engine::SkeletonAnimation* SkeletonOnChild(engine::Component* c, const std::string& child, const char* who) {
    // A missing child and a child without a skeleton both end in a null result and the same
    // warning.
    engine::Transform* t = FindHelper::FindChild(c->transform(), child);
    auto* s = t ? t->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (!s)
        engine::LogWarning(std::string(who) + ": " + c->gameObject()->name() + " has no skeleton on child " +
                           child);
    return s;
}

MyCollButton* ButtonOf(engine::GameObject* o) {
    if (MyCollButton* b = o->GetComponent<MyCollButton>()) return b;
    return o->AddComponent<MyCollButton>();
}

void BackToIdle(engine::SkeletonAnimation& skeleton, const std::string& idle) {
    if (!idle.empty())
        skeleton.state().SetAnimation(0, idle, true);
    else
        skeleton.state().SetEmptyAnimation(0, 0);
}

// The upper bound is left out: a count of 3 gives 0, 1 or 2.
int RandomIndex(std::size_t count) { return engine::Random::Range(0, static_cast<int>(count)); }

int NextIndex(int current, std::size_t count, bool inOrder) {
    // Also protects the random loop below: with one name each draw is 0, so a current of 0 would
    // never be left.
    if (count < 2) return 0;
    const int n = static_cast<int>(count);
    // With 3 names, 1 goes to 2 and 2 goes to 0; a current of -5 gives -4, which is negative and
    // so becomes 0 too.
    if (inOrder) return current + 1 >= n || current + 1 < 0 ? 0 : current + 1;
    int next = current;
    while (next == current) next = RandomIndex(count);
    return next;
}

}  // namespace players
