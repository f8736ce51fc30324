// A container under water: items inside take its tint. The tint itself comes
// with the water containers; these are the calls goods make on entering and leaving.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "play/Vessel.h"

class WaterVessel : public Vessel {
public:
    static void SetDefMat(Goods*) {}
    static void SetWaterMat(Goods*, const std::shared_ptr<engine::MaterialPropertyBlock>&) {}
};
