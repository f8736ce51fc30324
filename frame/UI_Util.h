// Static helpers for simple motion. Instances do nothing.
#pragma once

#include "engine/core/Core.h"
#include "engine/data/Enum.h"

namespace Util {

class UI_Util : public engine::Component {
public:
    PP_NESTED_ENUM(Direction, up, down, left, right);

    // One world unit per second along the direction, by this frame's time;
    // `Speed` has no effect.
    static void Move(engine::Transform* Tf, float Speed, Direction direction);
    // `Speed` world units towards `Pos` in this call (away when negative);
    // exactly onto `Pos` when already there or no farther than a non-negative `Speed`.
    static void MoveToPiont(engine::Transform* Tf, engine::Vector3 Pos, float Speed);
    static void MoveOfDistance();
};

}  // namespace Util
