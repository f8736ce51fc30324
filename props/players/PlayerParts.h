// Small pieces the animation players share: finding their figure, taking
// their taps, listening to completions once, going back to the idle
// animation and choosing the next index.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/event/Event.h"
#include "engine/media/ArmatureComponent.h"
#include "engine/media/SkeletonAnimation.h"
#include "play/MyCollButton.h"
#include "play/TouchItem.h"

namespace players {

// The skeleton on the component's object or below it; none logs a warning naming `who`.
engine::SkeletonAnimation* SkeletonAtOrBelow(engine::Component* c, const char* who);
// The armature on the component's object or below it; none logs a warning naming `who`.
engine::ArmatureComponent* ArmatureAtOrBelow(engine::Component* c, const char* who);

// The skeleton on the child named `child` (searched below the component's
// object); none logs a warning naming `who`.
engine::SkeletonAnimation* SkeletonOnChild(engine::Component* c, const std::string& child, const char* who);

// The object's MyCollButton, added when it has none.
MyCollButton* ButtonOf(engine::GameObject* o);

// Adds the bound listener unless it is there already, so repeated plays do not stack it.
template <class T, class... A>
void ListenOnce(engine::Event<A...>& event, T* owner, void (T::*method)(A...)) {
    event.Remove(owner, method);
    event.Add(owner, method);
}

// Takes the MyCollButton and the TouchItem of the player's object, each only
// when present, and sends the taps of both to its OnClick.
template <class T>
void ListenToTaps(T* self, engine::Ref<MyCollButton>& button, engine::Ref<TouchItem>& item) {
    button = self->gameObject()->template GetComponent<MyCollButton>();
    item = self->gameObject()->template GetComponent<TouchItem>();
    if (button) button->OnMouseClick.Add(self, &T::OnClick);
    if (item) item->MyOnTouchClick.AddListener(self, &T::OnClick);
}

// The figure on the child `child`, its completions sent to `onComplete`.
template <class T>
engine::SkeletonAnimation* ListenToChildFigure(T* self, const std::string& child, const char* who,
                                               void (T::*onComplete)(engine::TrackEntry*)) {
    engine::SkeletonAnimation* s = SkeletonOnChild(self, child, who);
    if (s) ListenOnce(s->state().Complete, self, onComplete);
    return s;
}

// Loops `idle` on track 0, or empties the track at once when it is "".
void BackToIdle(engine::SkeletonAnimation& skeleton, const std::string& idle);

// A uniformly drawn index below `count` (which must be above 0).
int RandomIndex(std::size_t count);
// The next index of a tap: in order it wraps round; at random it differs from
// `current`. A list of fewer than two names plays index 0.
int NextIndex(int current, std::size_t count, bool inOrder);

}  // namespace players
