// A tap on a scene object by touch: a finger that begins on the object's
// collider is held, and its end (wherever it is) raises MyOnClick.
#pragma once

#include <climits>

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

class ModelButton : public engine::Component {
public:
    enum class _Space { _2D = 0, _3D = 1 };
    static constexpr int kNoFinger = INT_MIN;

    _Space _space = _Space::_2D;
    engine::SceneEvent<> MyOnClick;

    void Awake() override;
    void Update() override;
    // Adds the collider of the chosen space when it is missing.
    void AddColl();
    int heldFinger() const { return finger_; }

private:
    bool HitByScreenPoint(engine::Vector2 screenPos) const;

    engine::Ref<engine::Collider> coll3D_;
    engine::Ref<engine::Collider2D> coll2D_;
    int finger_ = kNoFinger;
};
