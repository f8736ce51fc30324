// A pool, tub or lake surface: an item lands on the water, sinks by a set
// depth and, when light, bobs without end; everything in it is tinted below
// the water line through the mask shader's per-renderer overrides.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "play/ICharaVessel_LoadScene.h"
#include "play/Vessel.h"

class WaterVessel : public Vessel, public ICharaVessel_LoadScene {
public:
    static constexpr const char* kWaterShader = "SSMCustom/Sprites/Default";
    static constexpr const char* kIfMask = "_IfMask";
    static constexpr const char* kMaskColor = "_MaskColor";
    static constexpr const char* kAlphaFactor = "_AlphaFactor";
    static constexpr const char* kMaskThreshold = "_MaskThreshold";
    // An item's direct child that marks its own water line.
    static constexpr const char* kWaterPos = "waterPos";
    static constexpr float kSplashDelay = 1.0f;
    static constexpr float kSinkTime = 0.5f;
    static constexpr float kBobTime = 1.0f;

    float waterDeep = 0.8f;
    engine::Color maskColor{1, 1, 1, 1};
    float blendAlpha = 0.5f;
    // An item starts to sink.
    GoodsEvent onInWater;

    // The shared materials, made on first use and kept for the run.
    static const std::shared_ptr<engine::Material>& WaterMat();
    static const std::shared_ptr<engine::Material>& SpriteDefaultMat();

    // Tints the item and its children with the water line at waterPosY.
    static void SetWaterMat(IInWaterGoods* goodsItem, engine::Color maskColor, float blendAlpha, float waterPosY);
    // Copies a carrier's tint.
    static void SetWaterMat(IInWaterGoods* goodsItem, const std::shared_ptr<engine::MaterialPropertyBlock>& mpb);
    static void SetDefMat(Goods* goodsItem);

    // The splash sound joins onInWater one second after start.
    void Start() override;
    // Lands on the surface, then tints and sinks the item.
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    virtual void InWaterGoodsMove(Goods* inGoods, engine::Vector3 endLocalPos);
    void BackBan(Goods* chara) override;
    void BackScene(Goods* chara) override;
    // The authoring preset.
    virtual void Reset();
};
