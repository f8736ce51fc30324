// A shader aid for armature figures: gives the first atlas material of each
// armature the world corners of a mask sprite, and while the pointer hovers
// over its collider moves the last armature to the pointer.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/media/ArmatureComponent.h"
#include "engine/physics/PointerHandler.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

class DBTest : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::SpriteRenderer> mask;
    std::vector<engine::Ref<engine::ArmatureComponent>> dbasset;
    std::shared_ptr<engine::Material> calcMat;
    engine::Ref<engine::GameObject> dbtrans;
    // Set in scenes; nothing reads them.
    engine::Vector2 MIN_UV_POS;
    engine::Vector2 MAX_UV_POS;

    static constexpr const char* kMinProperty = "_UVMinWorldPos";
    static constexpr const char* kMaxProperty = "_UVMaxWorldPos";

    void Start() override;
    void OnMouseOver() override;
};
