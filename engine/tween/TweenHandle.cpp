/*
 * Passes the building calls of a Sequence handle on to the SequenceCore behind it. Each call looks
 * the core up again through Seq, does nothing if there is none, and returns the same handle so
 * calls can be chained. Checks on the added tween and on times are left to SequenceCore.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

namespace detail {

float RandomDelay(float minSeconds, float maxSeconds) {
    // Bounds given the wrong way round still work: 2 and 0.5 draw from 0.5 to 2.
    if (maxSeconds < minSeconds) std::swap(minSeconds, maxSeconds);
    return Random::Range(minSeconds, maxSeconds);
}

}  // namespace detail

std::shared_ptr<detail::SequenceCore> Sequence::Seq() const {
    auto c = Live();
    // IsSequence is true only for SequenceCore, which makes the static cast below valid.
    if (!c || !c->IsSequence()) return nullptr;
    return std::static_pointer_cast<detail::SequenceCore>(c);
}

Sequence& Sequence::Append(const Tween& t) {
    if (auto s = Seq()) s->Append(t.Live());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (auto s = Seq()) s->Join(t.Live());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (auto s = Seq()) s->Insert(at, t.Live(), "Insert");
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    if (auto s = Seq()) s->Prepend(t.Live());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto s = Seq()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto s = Seq()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto s = Seq()) s->InsertCallback(at, std::move(fn));
    return *this;
}

}  // namespace engine
