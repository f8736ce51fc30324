// A half-line in world space, shared by the camera's screen rays and the
// physics queries.
#pragma once

#include "engine/math/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

}  // namespace engine
