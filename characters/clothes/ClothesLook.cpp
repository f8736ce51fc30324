/*
 * Puts outfits on figures, takes them off and makes loose garments. Dress fetches a record through
 * ClothesSavePos and applies it to the children named after the BodyEnum values; Undress clears
 * the sprites of those same children. TakeGarment draws an object from the pool and gives it its
 * outfit. The label functions serve the click analytics and touch no figure.
 */
#include "characters/clothes/ClothesLook.h"

#include <map>

#include "characters/BodyEnum.h"
#include "characters/clothes/ClothesSavePos.h"
#include "characters/clothes/SetClothes.h"
#include "characters/clothes/UndressedClothes.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "play/MyGlobal.h"
#include "services/MyFlurry.h"

namespace ClothesLook {

namespace {

engine::SpriteRenderer* PartRenderer(engine::Transform* owner, BodyEnum part) {
    engine::Transform* t = FindHelper::FindChild(owner, engine::EnumName(part));
    return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

std::string Label(const std::string& clothesName) {
    static const std::map<std::string, std::string> labels = {
        {"d1", "基地衣服1"},  {"d2", "基地衣服2"},  {"dg1", "地宫衣服1"}, {"dg2", "地宫衣服2"},
        {"yi1", "遗迹衣服1"}, {"yi2", "遗迹衣服2"}, {"l1", "龙穴衣服"},   {"j1", "精灵衣服"}};
    // The whole name must match: "d1" has a label, while "d10" gives an empty string, which
    // LogClick takes as a reason to log nothing.
    auto it = labels.find(clothesName);
    return it == labels.end() ? std::string() : it->second;
}

void LogClick(const std::string& clothesName) {
    const std::string label = Label(clothesName);
    if (!label.empty()) MyFlurry::LogEvent(kClickEvent + label);
}

void Undress(engine::Transform* owner) {
    // Only sprites are cleared; the children's offsets and the holder's clothesType keep their
    // last values.
    for (BodyEnum part : engine::EnumValues<BodyEnum>())
        if (engine::SpriteRenderer* sr = PartRenderer(owner, part)) sr->SetSprite(nullptr);
}

bool Dress(engine::Transform* owner, SetClothes& holder, const std::string& clothesName) {
    ClothesSavePos* table = ClothesSavePos::Instance();
    const ClothesData* outfit = table ? table->Outfit(clothesName) : nullptr;
    if (!outfit) return false;
    // Copied before the parts are handled, so the holder has the new kind even when a missing part
    // ends the call below.
    holder.clothesType = outfit->clothesType;
    MyGlobal* global = MyGlobal::Instance();
    for (BodyEnum part : engine::EnumValues<BodyEnum>()) {
        const ClothesPiece* piece = outfit->clothesPosDic.Find(part);
        // A part absent from the record is an error, whereas a part child absent from the figure
        // is merely skipped.
        if (!piece) {
            engine::LogError("ClothesData: outfit " + clothesName + " has no part " + std::string(engine::EnumName(part)));
            return false;
        }
        engine::Transform* child = FindHelper::FindChild(owner, engine::EnumName(part));
        if (!child) continue;
        // An empty name leaves the renderer's current sprite in place, so a previous outfit's
        // sprite has to be cleared with Undress beforehand. The offset below is applied either
        // way.
        if (!piece->sprName.empty())
            if (auto* sr = child->gameObject()->GetComponent<engine::SpriteRenderer>())
                sr->SetSprite(global ? global->GetClothesSpr(piece->sprName) : nullptr);
        child->SetLocalPosition({piece->clothesPos.x, piece->clothesPos.y, 0});
    }
    return true;
}

UndressedClothes* TakeGarment(const std::string& poolKey, engine::Vector3 pos, const std::string& clothesName) {
    MyGlobal* global = MyGlobal::Instance();
    GameObjectPool* pool = GameObjectPool::Instance();
    engine::GameObject* tpl = global ? global->floorClothes.Get() : nullptr;
    if (!tpl || !pool) {
        engine::LogError("UndressedClothes: no FloorClothes template; no garment made");
        return nullptr;
    }
    engine::GameObject* o =
        pool->CreateObject(poolKey, tpl, pos, engine::Quaternion::Identity(), global->ActiveScene_Tf());
    UndressedClothes* garment = o ? o->GetComponent<UndressedClothes>() : nullptr;
    if (!garment) {
        engine::LogError("UndressedClothes: the FloorClothes template has no garment; no garment made");
        // The object has already left the pool, so it is handed back instead of being left in the
        // scene.
        if (o) pool->MyDestory(o);
        return nullptr;
    }
    // A reused garment forgets the containers its last life skipped.
    garment->wasInVessels.clear();
    garment->SetClothes(clothesName);
    // The garment may not have initialised yet; ClothesStand::HandOut waits for isInit before it
    // passes it on.
    return garment;
}

}  // namespace ClothesLook
