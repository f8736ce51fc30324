/*
 * Lands a dropped item on the nearest spot of a path made of child points, then carries it along
 * point by point. HowDoInVessel picks the segment and starts the landing tween, whose completion
 * calls ChuanSong to choose the first point. MoveToNext then chains itself through the completion
 * of each tween until the next index falls outside the path. The landing and the steps share the
 * item's move_Tween, so each kills the previous one before it starts.
 */
#include "play/ConveyorVessel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/tween/Tween.h"
#include "frame/MyHelper.h"
#include "play/HitSth.h"

// Children past pointCount are not part of the path, and a pointCount above the child count is cut
// to it.
int ConveyorVessel::PathCount() { return std::min(pointCount, transform()->childCount()); }

int ConveyorVessel::IndexOf(engine::Transform* point) {
    for (int i = 0; i < PathCount(); ++i)
        if (transform()->GetChild(i) == point) return i;
    return -1;
}

void ConveyorVessel::HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    if (!inGoods) return;
    const int n = PathCount();
    if (n < 2) {
        // No segment to ride: an ordinary landing.
        engine::LogWarning("ConveyorVessel " + gameObject()->name() + ": fewer than two path points");
        Vessel::HowDoInVessel(inGoods, dropPos);
        return;
    }
    engine::Transform* leftPoint = transform()->GetChild(0);
    engine::Transform* rightPoint = transform()->GetChild(n - 1);
    engine::Vector2 nearest(leftPoint->position());
    float best = std::numeric_limits<float>::max();
    const engine::Vector2 drop{dropPos.x, dropPos.y};
    for (int i = 1; i < n; ++i) {
        const engine::Vector2 a(transform()->GetChild(i - 1)->position());
        const engine::Vector2 b(transform()->GetChild(i)->position());
        // The closest spot is measured in x and y only; the drop's depth plays no part.
        const engine::Vector2 q = MyHelper::pointToLineDist_Point(drop, a, b);
        const float d = (q - drop).Magnitude();
        // On a tie, as at a corner shared by two segments, the earlier segment is kept.
        if (d < best) {
            best = d;
            nearest = q;
            // Here leftPoint is the higher index and rightPoint the lower, which is what ChuanSong
            // relies on to start in the riding direction.
            leftPoint = transform()->GetChild(i);
            rightPoint = transform()->GetChild(i - 1);
        }
    }
    const engine::Vector3 at = transform()->position();
    // The offset from the conveyor serves as a local position; with an unscaled, unrotated
    // conveyor, -at.z puts the item at world z 0.
    const engine::Vector3 local{nearest.x - at.x, nearest.y - at.y, -at.z};
    if (HitSth* hit = HitSth::Instance()) hit->SortingGoods(this, local, inGoods);
    inGoods->move_Tween.Kill();
    inGoods->move_Tween = engine::tween::LocalMove(inGoods->transform(), local, kLandTime);
    engine::Ref<ConveyorVessel> self(this);
    engine::Ref<Goods> item(inGoods);
    engine::Ref<engine::GameObject> l(leftPoint->gameObject()), r(rightPoint->gameObject());
    inGoods->move_Tween.OnComplete([self, item, l, r] {
        if (self && item && l && r) self->ChuanSong(item.Get(), l->transform(), r->transform());
    });
}

void ConveyorVessel::ChuanSong(Goods* inGoods, engine::Transform* leftPoint, engine::Transform* rightPoint) {
    if (!inGoods) return;
    // An item landing between points 1 and 2 heads for 2 when riding right and for 1 when riding
    // left. A point not on the path gives -1, which becomes point 0.
    const int start = IndexOf(direction == Direction::right ? leftPoint : rightPoint);
    MoveToNext(inGoods->transform(), inGoods, std::max(start, 0));
}

void ConveyorVessel::MoveToNext(engine::Transform* tran, Goods* inGoods, int indexPoint) {
    if (!tran || !inGoods || indexPoint < 0 || indexPoint >= PathCount()) return;
    engine::LogInfo(std::string(kStepLog) + std::to_string(indexPoint));
    inGoods->move_Tween.Kill();
    const engine::Vector3 from = tran->localPosition();
    // The ride keeps the depth the landing gave.
    engine::Vector3 to = transform()->GetChild(indexPoint)->localPosition();
    to.z = from.z;
    const float dist = (engine::Vector2(to) - engine::Vector2(from)).Magnitude();
    float time = 0;
    // A gap of 3 units at speed 2 takes 1.5 seconds, so the pace stays even over unequal gaps.
    if (speed > 0) time = dist / speed;
    else engine::LogWarning("ConveyorVessel " + gameObject()->name() + ": speed must be above 0, the step is instant");
    inGoods->move_Tween = engine::tween::LocalMove(tran, to, time);
    inGoods->move_Tween.SetEase(engine::Ease::Linear);
    engine::Ref<ConveyorVessel> self(this);
    engine::Ref<Goods> item(inGoods);
    engine::Ref<engine::GameObject> t(tran->gameObject());
    inGoods->move_Tween.OnComplete([self, item, t, indexPoint] {
        if (!self || !item) return;
        const int next = indexPoint + (self->direction == Direction::right ? 1 : -1);
        if (next >= 0 && next < self->PathCount()) {
            if (t) self->MoveToNext(t->transform(), item.Get(), next);
        } else {
            engine::LogInfo(item->gameObject()->name());
            self->onMoveFinished.Invoke(item.Get());
        }
    });
    StepMoved(inGoods, indexPoint);
}
