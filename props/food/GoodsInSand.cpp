/*
 * Dresses every sprite of an item in the water mask material at the start and swaps it for the
 * plain one at the first touch. The flag buried_ links the two steps, so later touches change
 * nothing.
 */
#include "props/food/GoodsInSand.h"

#include "engine/math/ColorUtility.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "play/WaterVessel.h"

void GoodsInSand::Start() {
    if (!goods) goods = GetComponent<Goods>();
    for (engine::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sr->sharedMaterial() != WaterVessel::WaterMat()) sr->SetSharedMaterial(WaterVessel::WaterMat());
        // The material is shared between sprites, so the values that differ, such as the texture
        // and the sand line, go into a property block on each renderer.
        engine::MaterialPropertyBlock block;
        block.SetFloat(WaterVessel::kIfMask, 1);
        block.SetColor(WaterVessel::kMaskColor, maskColor);
        block.SetFloat(WaterVessel::kAlphaFactor, 0);
        block.SetFloat(WaterVessel::kMaskThreshold, maskY_W);
        block.SetFloat(kMagnitude, distortionMagnitude);
        block.SetFloat(kFrequency, 0);
        block.SetFloat(kInvWaveLength, distortionInverseWaveLength);
        if (sr->sprite()) block.SetTexture(engine::Material::kMainTex, sr->sprite()->texture());
        sr->SetPropertyBlock(block);
    }
    // Set before the check for Goods, so a direct call to DigOut still removes the look when there
    // is no item to listen to.
    buried_ = true;
    Goods* item = goods.Get();
    if (!item) {
        engine::LogWarning("GoodsInSand " + gameObject()->name() + ": no Goods; the sand look stays");
        return;
    }
    engine::Ref<GoodsInSand> self(this);
    item->MyOnTouchDown.AddListener({GetHandle(), "DigOut"}, [self] {
        if (self) self->DigOut();
    });
}

void GoodsInSand::DigOut() {
    if (!buried_) return;
    buried_ = false;
    for (engine::SpriteRenderer* sr : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        sr->SetSharedMaterial(WaterVessel::SpriteDefaultMat());
}

// The string reads as red 232, green 212 and blue 161 out of 255.
void GoodsInSand::Reset() { engine::ColorUtility::TryParseHtmlString("#E8D4A1", maskColor); }
