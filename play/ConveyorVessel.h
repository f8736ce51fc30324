// A conveyor: an item dropped on it lands on the nearest point of the path
// through its first pointCount children, then rides point to point at
// `speed` units per second to the end its direction leads to, where
// onMoveFinished is raised once.
#pragma once

#include "engine/data/Enum.h"
#include "play/Vessel.h"

PP_ENUM(ConveyorDirection, left, right);

class ConveyorVessel : public Vessel {
public:
    using Direction = ConveyorDirection;
    static constexpr float kLandTime = 0.3f;
    static constexpr const char* kStepLog = "----------";

    float speed = 1;
    // right rides towards higher point indices, left towards point 0.
    Direction direction = Direction::right;
    GoodsEvent onMoveFinished;

    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    // Starts the ride from the landing segment's end the direction leads to.
    virtual void ChuanSong(Goods* inGoods, engine::Transform* leftPoint, engine::Transform* rightPoint);
    // One step to point indexPoint.
    virtual void MoveToNext(engine::Transform* tran, Goods* inGoods, int indexPoint);
    // Called as each step starts.
    virtual void StepMoved(Goods*, int) {}

private:
    int PathCount();
    int IndexOf(engine::Transform* point);
};
