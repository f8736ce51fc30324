/*
 * Builds an outfit record from the figure's part children and inserts it into the table held by
 * ClothesSavePos. The outfit is named after the body sprite, so that sprite is looked up before
 * anything is collected. The result stays in memory; nothing is written to disk here.
 */
#include "characters/authoring/ToSavePos.h"

#include "characters/clothes/ClothesSavePos.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/FindHelper.h"

namespace {

// `child` is overwritten on each call and may be null; it is sure to be valid only when a sprite
// is returned.
const engine::Sprite* PartSprite(engine::Transform* owner, BodyEnum part, engine::Transform*& child) {
    child = FindHelper::FindChild(owner, engine::EnumName(part));
    auto* sr = child ? child->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sr ? sr->sprite().get() : nullptr;
}

}  // namespace

bool ToSavePos::Record() {
    engine::Transform* child = nullptr;
    const engine::Sprite* body = PartSprite(transform(), BodyEnum::CBody, child);
    if (!body) {
        engine::LogError("ToSavePos " + gameObject()->name() + ": no CBody sprite to name the outfit by");
        return false;
    }
    const std::string name = ClothesTable::OutfitName(body->name);
    ClothesData data;
    data.clothesType = clothesType;
    for (BodyEnum part : engine::EnumValues<BodyEnum>()) {
        ClothesPiece piece;
        if (const engine::Sprite* spr = PartSprite(transform(), part, child)) {
            piece.sprName = spr->name;
            engine::Vector3 p = child->localPosition();
            piece.clothesPos = {p.x, p.y};
        }
        // Parts without a sprite are stored too, as an empty piece, because ClothesLook::Dress
        // fails on a part the record lacks.
        data.clothesPosDic.Set(part, std::move(piece));
    }
    ClothesSavePos* owner = ClothesSavePos::Instance();
    if (!owner) return false;
    // DataInfo tries to read the stored table first; an empty one is started only when that fails.
    if (!owner->DataInfo()) owner->dataInfo.emplace();
    if (!owner->dataInfo->AllClothesData.Insert(name, std::move(data))) {
        engine::LogError("ToSavePos: the table already has the outfit " + name);
        return false;
    }
    return true;
}
