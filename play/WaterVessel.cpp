/*
 * Lands an item on the surface, tints it, then sinks it, as a chain of tweens held in the item's
 * moveY_Tween. The landing completes into InWaterGoodsMove, and the sinking may complete into an
 * endless bob. The tint lives in per-renderer property blocks over one shared sprite material, and
 * the block is also handed to the item through SetMpb.
 */
#include "play/WaterVessel.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "play/HitSth.h"

namespace {

// A cross-cast from the interface to the component behind it; null or a non-component gives null,
// and the callers then do nothing.
engine::GameObject* ObjectOf(IInWaterGoods* goods) {
    auto* c = dynamic_cast<engine::Component*>(goods);
    return c ? c->gameObject() : nullptr;
}

// The sprite's own texture on top of the tint.
void TintSprites(engine::GameObject* root, const engine::MaterialPropertyBlock& tint) {
    for (engine::SpriteRenderer* sr : root->GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (sr->sharedMaterial() != WaterVessel::WaterMat()) sr->SetSharedMaterial(WaterVessel::WaterMat());
        // Each sprite starts from a fresh copy, because the texture differs per renderer and must
        // not carry over to the next one.
        engine::MaterialPropertyBlock block = tint;
        if (sr->sprite()) block.SetTexture(engine::Material::kMainTex, sr->sprite()->texture());
        sr->SetPropertyBlock(block);
    }
}

float ColliderHeight(Goods* g) {
    engine::Collider* box = g->This_Coll();
    return box ? box->bounds().size().y : 0.0f;
}

}  // namespace

const std::shared_ptr<engine::Material>& WaterVessel::WaterMat() {
    static const std::shared_ptr<engine::Material> mat = [] {
        auto m = std::make_shared<engine::Material>(engine::Shader::Find(kWaterShader));
        // The mask is off in the shared material; a renderer's property block turns it on for that
        // renderer alone.
        m->SetFloat(kIfMask, 0);
        return m;
    }();
    return mat;
}

const std::shared_ptr<engine::Material>& WaterVessel::SpriteDefaultMat() {
    static const std::shared_ptr<engine::Material> mat =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::kSpritesDefaultShader));
    return mat;
}

void WaterVessel::SetWaterMat(IInWaterGoods* goodsItem, engine::Color color, float alpha, float waterPosY) {
    engine::GameObject* root = ObjectOf(goodsItem);
    if (!root) return;
    auto block = std::make_shared<engine::MaterialPropertyBlock>();
    block->SetFloat(kIfMask, 1);
    block->SetColor(kMaskColor, color);
    block->SetFloat(kAlphaFactor, alpha);
    block->SetFloat(kMaskThreshold, waterPosY);
    goodsItem->SetMpb(block);
    for (engine::MeshRenderer* mr : root->GetComponentsInChildren<engine::MeshRenderer>()) mr->SetPropertyBlock(*block);
    TintSprites(root, *block);
}

void WaterVessel::SetWaterMat(IInWaterGoods* goodsItem, const std::shared_ptr<engine::MaterialPropertyBlock>& mpb) {
    engine::GameObject* root = ObjectOf(goodsItem);
    if (!root || !mpb) return;
    goodsItem->SetMpb(mpb);
    for (engine::MeshRenderer* mr : root->GetComponentsInChildren<engine::MeshRenderer>()) mr->SetPropertyBlock(*mpb);
    // Sprites get a fresh block with just the four mask values, so any other override in mpb stays
    // off them; mesh renderers take mpb whole.
    engine::MaterialPropertyBlock tint;
    tint.SetFloat(kIfMask, 1);
    tint.SetColor(kMaskColor, mpb->GetColor(kMaskColor));
    tint.SetFloat(kAlphaFactor, mpb->GetFloat(kAlphaFactor));
    tint.SetFloat(kMaskThreshold, mpb->GetFloat(kMaskThreshold));
    TintSprites(root, tint);
}

void WaterVessel::SetDefMat(Goods* goodsItem) {
    if (!goodsItem) return;
    goodsItem->SetMpb(nullptr);
    engine::GameObject* root = goodsItem->gameObject();
    for (engine::SpriteRenderer* sr : root->GetComponentsInChildren<engine::SpriteRenderer>())
        if (sr->sharedMaterial() == WaterMat()) sr->SetSharedMaterial(SpriteDefaultMat());
    for (engine::MeshRenderer* mr : root->GetComponentsInChildren<engine::MeshRenderer>())
        mr->SetPropertyBlock(engine::MaterialPropertyBlock());
}

void WaterVessel::Start() {
    Vessel::Start();
    engine::Ref<WaterVessel> self(this);
    CallBack<> addSplash = [self] {
        if (!self) return;
        self->onInWater.AddListener({self->GetHandle(), "inWater"}, [](Goods*) {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::inWater);
        });
    };
    // An item that starts to sink before the delay has passed gets no splash from here, as the
    // listener is not yet added.
    CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(addSplash, kSplashDelay));
}

void WaterVessel::HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) {
    HitSth* hit = HitSth::Instance();
    if (!hit || !inGoods) return;
    engine::Vector3 end;
    hit->_HitRock(inGoods, dropPos, this, end);
    hit->SortingGoods(this, end, inGoods);

    engine::Transform* tf = inGoods->transform();
    const engine::Vector3 at = tf->localPosition();
    // The sideways move takes its distance in seconds, at most 0.2. The fall takes 0.2 times the
    // square root of its height, but no less than tx, so x never needs longer than y. Off by 0.1
    // sideways and 4 in height gives 0.1 s and 0.4 s.
    const float tx = std::min(std::abs(at.x - end.x), 0.2f);
    const float ty = std::max(tx, 0.2f * std::sqrt(std::abs(at.y - end.y)));
    inGoods->moveX_Tween.Kill();
    inGoods->moveX_Tween = engine::tween::LocalMoveX(tf, end.x, tx);
    inGoods->moveY_Tween.Kill();
    inGoods->moveY_Tween = engine::tween::LocalMoveY(tf, end.y, ty);
    engine::Ref<WaterVessel> self(this);
    engine::Ref<Goods> item(inGoods);
    inGoods->moveY_Tween.SetEase(engine::Ease::InQuad).OnComplete([self, item, end] {
        if (!self || !item) return;
        // The landing point is local to the vessel, so the vessel's world y is added to get the
        // water line as a world height.
        SetWaterMat(item.Get(), self->maskColor, self->blendAlpha, self->transform()->position().y + end.y);
        self->InWaterGoodsMove(item.Get(), end);
    });
}

void WaterVessel::InWaterGoodsMove(Goods* inGoods, engine::Vector3 endLocalPos) {
    if (!inGoods) return;
    onInWater.Invoke(inGoods);
    engine::Transform* tf = inGoods->transform();
    inGoods->moveY_Tween.Kill();
    // Characters sink the full waterDeep and stay there without bobbing.
    if (inGoods->GetComponent<Character>()) {
        inGoods->moveY_Tween = engine::tween::LocalMoveY(tf, endLocalPos.y - waterDeep, kSinkTime);
        return;
    }
    const float height = ColliderHeight(inGoods);
    // By default 60% of the collider's height goes under, capped at waterDeep. With waterDeep 0.8,
    // an item 1 high sinks 0.6 and bobs; one 2 high would need 1.2, is capped at 0.8 and rests
    // still.
    float h = std::min(waterDeep, 0.6f * height);
    for (int i = 0; i < tf->childCount(); ++i)
        if (tf->GetChild(i)->gameObject()->name() == kWaterPos) {
            // The marker's height above the item's origin replaces the default depth and is not
            // capped; at waterDeep or more the item does not bob.
            h = tf->GetChild(i)->position().y - tf->position().y;
            break;
        }
    const float sunk = endLocalPos.y - h;
    const bool bobs = waterDeep > h;
    const float bob = std::min(0.1f * height, 0.1f);
    engine::Ref<Goods> item(inGoods);
    inGoods->moveY_Tween = engine::tween::LocalMoveY(tf, sunk, kSinkTime);
    inGoods->moveY_Tween.OnComplete([item, sunk, bobs, bob] {
        if (!item || !bobs) return;
        // Kept in moveY_Tween so that the Kill at the item's next landing in water also ends this
        // endless loop.
        item->moveY_Tween = engine::tween::LocalMoveY(item->transform(), sunk + bob, kBobTime);
        item->moveY_Tween.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void WaterVessel::BackBan(Goods* chara) { SetDefMat(chara); }

void WaterVessel::BackScene(Goods* chara) {
    // A sunk character rests waterDeep below the surface, so adding it back gives the water line:
    // landed at 1 with depth 0.8, it rests at 0.2, and 0.2 + 0.8 is 1.
    if (chara) SetWaterMat(chara, maskColor, blendAlpha, chara->transform()->position().y + waterDeep);
}

void WaterVessel::Reset() { putInEase = engine::Ease::Unset; }
