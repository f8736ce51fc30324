/*
 * Regrows a food in its container with chained tweens. Start works out the point it grows from;
 * each respawn resets the food, puts it back into a container and then calls Regrow, which locks
 * food and container, grows the food towards its standing place and unlocks both at the end.
 */
#include "props/food/Food_CustomGrow.h"

#include "engine/tween/Tween.h"
#include "frame/GameObjectPool.h"
#include "play/MyGroundLine.h"
#include "play/Vessel.h"

void Food_CustomGrow::Start() {
    Food::Start();
    engine::Transform* tf = transform();
    rebuildAnimPosL = tf->localPosition();
    if (rebPointType == RebuildPointType::down) return;
    engine::Collider* box = This_Coll();
    if (!box) {
        engine::LogWarning("Food_CustomGrow " + gameObject()->name() +
                           ": no box collider; it regrows from its own place");
        return;
    }
    engine::Vector3 centre = box->bounds().center;
    // For top, the pivot is mirrored through the box centre: a pivot at y 1 and a centre at y 1.5
    // give 2, the upper edge when the pivot sits at the bottom.
    engine::Vector3 world = rebPointType == RebuildPointType::top ? centre * 2.0f - tf->position() : centre;
    // Regrow places and moves the food in local coordinates, so the world point is converted to
    // the parent's space.
    rebuildAnimPosL = tf->parent() ? tf->parent()->InverseTransformPoint(world) : world;
}

void Food_CustomGrow::RebuildAndInVessel() {
    RebuildReset();
    if (!canRebuild) {
        // Scale and dragging are restored before the object goes back to the pool, so a later user
        // does not get a shrunken or locked food.
        transform()->SetLocalScale({1, 1, 1});
        SetCanDrag(true);
        if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(gameObject());
        return;
    }
    Vessel* vessel = gameObject()->GetComponentInParent<Vessel>();
    if (vessel) {
        if (vessel->Mytitle == _MyTitleEnum::trash) {
            HitVessel();
            vessel->onGoodsRebuildInVessel.Invoke(this);
        } else if (vessel->CanInVessel(this)) {
            vessel->InVessel(this);
        } else if (MyGroundLine* ground = MyGroundLine::Instance()) {
            ground->DropDown(this);
        }
    }
    // Tweens still running would pull against the positions and scale that Regrow is about to set.
    KillTweens();
    // The container it ended in: a trash can's drop test may have put it elsewhere.
    Regrow(parentVessel.Get());
}

void Food_CustomGrow::Regrow(Vessel* vessel) {
    engine::Transform* tf = transform();
    SetCanDrag(false);
    engine::Ref<Vessel> holder(vessel);
    if (vessel) vessel->SetVesselCanUse(false);
    // Standing at y 2, the food grows towards 2.5 and then drops 0.5 back to 2. The growth ends
    // after 1.5 s and the drop after 1.8 s.
    if (isDropAnim) tf->SetLocalPosition(tf->localPosition() + engine::Vector3{0, kDropHeight, 0});
    const engine::Vector3 standL = tf->localPosition();
    tf->SetLocalScale({0, 0, 0});
    tf->SetLocalPosition(rebuildAnimPosL);

    engine::Ref<Food_CustomGrow> self(this);
    auto landed = [self, holder] {
        if (!self) return;
        self->SetCanDrag(true);
        if (Vessel* v = holder.Get()) v->SetVesselCanUse(true);
    };
    scaleTween = engine::tween::Scale(tf, startScale, kGrowTime).SetDelay(kGrowDelay);
    move_Tween =
        engine::tween::LocalMove(tf, standL, kGrowTime).SetDelay(kGrowDelay).OnComplete([self, landed] {
            if (!self) return;
            if (!self->isDropAnim) {
                landed();
                return;
            }
            engine::Transform* t = self->transform();
            self->moveY_Tween.Kill();
            self->moveY_Tween = engine::tween::LocalMoveY(t, t->localPosition().y - kDropHeight, kDropTime)
                                    .SetEase(engine::Ease::OutBounce)
                                    .OnComplete(landed);
        });
}
