/*
 * Describes the character, clothes, head-wear, tray, miniature and wand components to the engine
 * by name. RegisterCharacters is the entry point and runs one helper per group; RegisterTray and
 * RegisterHeadWear sit outside the anonymous namespace so that other code can call them. Two kinds
 * of entry are made: RegisterComponent lists fields and methods under string keys, while
 * ExposeOperations and ExposeSingleton list what a scenario can run and read. Where a kind's base
 * is also registered here, the base comes first. A C++ member can be renamed without touching
 * scene data as long as its string key stays.
 */
#include "characters/Registration.h"

#include "characters/Character.h"
#include "characters/CharacterPoint.h"
#include "characters/CharacterPoint_Default.h"
#include "characters/CharacterThroughDoorPoint.h"
#include "characters/Character_DB.h"
#include "engine/asset/Operations.h"
#include "characters/CantEatTitle.h"
#include "characters/CharaBodyVessel.h"
#include "characters/CharaHandVessel.h"
#include "characters/CharaMouthVessel.h"
#include "characters/CharaTouVessel.h"
#include "characters/CharaWingVessel.h"
#include "characters/HandPoint.h"
#include "characters/HuaZhuang.h"
#include "frame/AudioSourceItem.h"
#include "characters/RenModel.h"
#include "characters/mini/CharaMiniMouthVessel.h"
#include "characters/mini/Chair_mini.h"
#include "characters/mini/Chara_mini.h"
#include "characters/mini/EndToTargetMiniPlayVessel.h"
#include "characters/mini/Food_mini.h"
#include "characters/mini/MiniPlayVessel.h"
#include "characters/mini/ScenePlayItem.h"
#include "characters/clothes/ClothesStand.h"
#include "characters/clothes/SetClothes.h"
#include "characters/clothes/UndressedClothes.h"
#include "characters/clothes/WardrobeClothes.h"
#include "characters/clothes/WardrobeClothes_CharacterLike.h"
#include "characters/TouShi.h"
#include "characters/TouShi_MianMo.h"
#include "characters/TouShi_WithBackHair.h"
#include "play/CharaVessel.h"

#include "characters/BanShi.h"
#include "characters/wand/DW_BanshiItemChip.h"
#include "characters/wand/DW_BanshiTitle.h"
#include "characters/wand/DW_ChipItem.h"
#include "characters/wand/DW_WandData.h"
#include "characters/wand/DW_WandStage.h"
#include "characters/wand/DesignWandGlobal.h"
#include "engine/asset/Registry.h"
#include "frame/ExposeSingleton.h"

namespace engine {

// Records bound to JSON (a catalogue record, a saved wand) are scene fields
// in the same form their files store them.
template <class T>
struct FieldCodec<T, std::enable_if_t<JsonRecord<T>>> {
    // The value is dumped and parsed again to get the ordered_json that FromJsonValue is given. It
    // is read into a fresh T and moved over only on success, so a failed read leaves v as it was,
    // and a good one replaces it whole instead of merging into it.
    static bool Read(T& v, const Json& j, ReadContext& ctx) {
        T read{};
        if (!FromJsonValue(nlohmann::ordered_json::parse(j.dump()), read, JsonReadPolicy::Serializer, ctx.file))
            return false;
        v = std::move(read);
        return true;
    }
    // Plain assignment is the whole copy; the copy context is not consulted.
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
    // ToJson yields text, which is parsed back so that the scene holds structured JSON and not one
    // long string.
    static Json Write(const T& v) { return Json::parse(ToJson(v)); }
};

}  // namespace engine

namespace {

// What a scenario reads of a character: where it is and how it looks.
template <class T>
void ExposeCharacterState(const std::string& name) {
    // T needs no particular base here: the lambdas only have to compile for it, so another
    // character type must offer the same member names. Scenarios get simple values, such as the
    // face as its enum name in text.
    engine::ExposeOperations<T>(name)
        .Op("PutInBanShi", [](T& c) { c.PutInBanShi(); })
        .Op("PutBackBan", [](T& c) { c.PutBackBan(); })
        .Op("DropDown_Force", [](T& c) { c.DropDown_Force(); })
        .Op("ChangeFace", [](T& c, CharacterFace face) { return c.ChangeFace(face); })
        .ReadableFn("inBanShi", [](T& c) { return c.InBanShi(); })
        .ReadableFn("face", [](T& c) { return std::string(engine::EnumName(c.GetNowFace())); })
        .ReadableFn("container", [](T& c) {
            // An empty string means the character rests in no container.
            return c.parentVessel ? c.parentVessel->gameObject()->name() : std::string();
        })
        .ReadableFn("sortingOrder", [](T& c) { return c.ThisSortingOrder(); })
        .ReadableFn("canMove", [](T& c) { return c.canMove; })
        .ReadableFn("isThroughDoor", [](T& c) { return c.isThroughDoor; });
}

void RegisterCharacterKinds() {
    using engine::RegisterComponent;
    RegisterComponent<CharaVessel>("CharaVessel")
        .Base<Vessel>()
        .Field("canHitVessel", &CharaVessel::canHitVessel)
        .Method("SetVesselCanUse", &CharaVessel::SetVesselCanUse);
    // Members shared by Character and Character_DB belong in this entry, which both name as their
    // base, and need no second listing there.
    RegisterComponent<CharacterBase>("CharacterBase")
        .Base<Goods>()
        .Field("last_V3", &CharacterBase::last_V3)
        .Field("ban_Coll", &CharacterBase::ban_Coll)
        .Field("charaVessels", &CharacterBase::charaVessels)
        .Field("isThroughDoor", &CharacterBase::isThroughDoor)
        .Field("canChangeFace", &CharacterBase::canChangeFace)
        .Field("isInMiniPlay", &CharacterBase::isInMiniPlay)
        .Method("SetFaceCanChanged", &CharacterBase::SetFaceCanChanged)
        .Method("SetBodyVesselCanUse", &CharacterBase::SetBodyVesselCanUse)
        .Method("SetChildCanDrag", &CharacterBase::SetChildCanDrag)
        .Method("PutInBanShi", &CharacterBase::PutInBanShi)
        .Method("PutBackBan", &CharacterBase::PutBackBan)
        .Method("DropDown_Force", &CharacterBase::DropDown_Force)
        .Method("SitDown", &CharacterBase::SitDown)
        .Method("ResetLimbsRotate", &CharacterBase::ResetLimbsRotate);
    // One name reaches two functions: the ChangeFace method registered here runs SetFace, while
    // the ChangeFace operation in ExposeCharacterState calls Character::ChangeFace. A change to
    // how faces are set may have to cover both.
    RegisterComponent<Character>("Character")
        .Base<CharacterBase>()
        .Field("lArm_Hand", &Character::lArm_Hand)
        .Field("rArm_Hand", &Character::rArm_Hand)
        .Field("LLeg_Tf", &Character::LLeg_Tf)
        .Field("RLeg_Tf", &Character::RLeg_Tf)
        .Field("clothesHitBody", &Character::clothesHitBody)
        .Field("skeletonAni", &Character::skeletonAni)
        .Field("banshiChair", &Character::banshiChair)
        .Field("setClothes", &Character::setClothes)
        .Field("clothesType", &Character::clothesType)
        .Method("ChangeFace", &Character::SetFace)
        .Method("ResetArmRotate", &Character::ResetArmRotate);
    RegisterComponent<Character_DB>("Character_DB").Base<CharacterBase>();
    ExposeCharacterState<Character>("Character");
    ExposeCharacterState<Character_DB>("Character_DB");
    RegisterComponent<CharacterPoint>("CharacterPoint")
        .Field("characterName", &CharacterPoint::characterName)
        .Field("sortingOrder", &CharacterPoint::sortingOrder)
        .Field("parentVessel", &CharacterPoint::parentVessel)
        .Field("face", &CharacterPoint::face);
    // The name key is charaName here but characterName in CharacterPoint, so entries cannot be
    // moved between the two kinds unchanged.
    RegisterComponent<CharacterPoint_Default>("CharacterPoint_Default")
        .Field("parentVessel", &CharacterPoint_Default::parentVessel)
        .Field("charaName", &CharacterPoint_Default::charaName);
    RegisterComponent<CharacterThroughDoorPoint>("CharacterThroughDoorPoint")
        .Field("lastSceneName", &CharacterThroughDoorPoint::lastSceneName)
        .Field("sortingOrder", &CharacterThroughDoorPoint::sortingOrder);
}

void RegisterBodyParts() {
    using engine::RegisterComponent;
    RegisterComponent<HandPoint>("HandPoint");
    RegisterComponent<CantEatTitle>("CantEatTitle").Field("CantEat", &CantEatTitle::CantEat);
    RegisterComponent<CharaBodyVessel>("CharaBodyVessel").Base<CharaVessel>();
    RegisterComponent<CharaHandVessel>("CharaHandVessel")
        .Base<CharaVessel>()
        .Field("canHold", &CharaHandVessel::canHold)
        .Field("isHold", &CharaHandVessel::isHold)
        .Method("SetEmpty", &CharaHandVessel::SetEmpty);
    RegisterComponent<CharaMouthVessel>("CharaMouthVessel")
        .Base<CharaVessel>()
        .Field("cantEatTitle", &CharaMouthVessel::cantEatTitle)
        .Field("_effectPoint", &CharaMouthVessel::_effectPoint);
    RegisterComponent<CharaTouVessel>("CharaTouVessel")
        .Base<CharaVessel>()
        .Field("wearTouShiType", &CharaTouVessel::wearTouShiType)
        .Field("hatGoodss", &CharaTouVessel::hatGoodss)
        .Field("glassesPoint", &CharaTouVessel::glassesPoint);
    RegisterComponent<CharaWingVessel>("CharaWingVessel").Base<CharaVessel>();
    // The container dictionary that RenModel builds is not a field: it is collected from the
    // children on first use, so it has no key here.
    RegisterComponent<RenModel>("RenModel");
}

// What a scenario reads of a tiny item besides its fields: where it rests.
template <class T>
void ExposeMiniItemState(const std::string& name) {
    // Same reading as for the characters: the name of the container's object, or an empty string
    // when the item rests in none.
    engine::ExposeOperations<T>(name).ReadableFn("container", [](T& m) {
        return m.parentVessel ? m.parentVessel->gameObject()->name() : std::string();
    });
}

void RegisterMiniPlay() {
    using engine::RegisterComponent;
    RegisterComponent<ScenePlayItem>("ScenePlayItem")
        .Field("dragInMiniPar", &ScenePlayItem::dragInMiniPar)
        .Field("dragInMiniSorting", &ScenePlayItem::dragInMiniSorting)
        .Field("miniPlayRangePar", &ScenePlayItem::miniPlayRangePar);
    // Adds nothing to Vessel, but has its own entry because Chair_mini and
    // EndToTargetMiniPlayVessel name it as their base.
    RegisterComponent<MiniPlayVessel>("MiniPlayVessel").Base<Vessel>();
    RegisterComponent<Chair_mini>("Chair_mini")
        .Base<MiniPlayVessel>()
        .Field("charaMoveDownY", &Chair_mini::charaMoveDownY);
    RegisterComponent<EndToTargetMiniPlayVessel>("EndToTargetMiniPlayVessel")
        .Base<MiniPlayVessel>()
        .Field("targetVessel", &EndToTargetMiniPlayVessel::targetVessel);
    // The base is CharaVessel and not CharaMouthVessel, so cantEatTitle and _effectPoint have to
    // be listed again.
    RegisterComponent<CharaMiniMouthVessel>("CharaMiniMouthVessel")
        .Base<CharaVessel>()
        .Field("cantEatTitle", &CharaMiniMouthVessel::cantEatTitle)
        .Field("_hitMouseTf", &CharaMiniMouthVessel::_hitMouseTf)
        .Field("_effectPoint", &CharaMiniMouthVessel::_effectPoint);
    // p0Index and lastInVessel appear both here and under Food_mini, since the two kinds rest on
    // different bases, Goods and Food, and each declares its own pair.
    RegisterComponent<Chara_mini>("Chara_mini")
        .Base<Goods>()
        .Field("p0Index", &Chara_mini::p0Index)
        .Field("lastInVessel", &Chara_mini::lastInVessel);
    RegisterComponent<Food_mini>("Food_mini")
        .Base<Food>()
        .Field("p0Index", &Food_mini::p0Index)
        .Field("lastInVessel", &Food_mini::lastInVessel);
    ExposeMiniItemState<Chara_mini>("Chara_mini");
    ExposeMiniItemState<Food_mini>("Food_mini");
}

// The row's Goods children in child order, with their slots.
engine::Json RowSlots(BanShi& tray) {
    // Built before the row is checked, so a tray without a row answers with an empty array and not
    // null.
    engine::Json slots = engine::Json::array();
    FitScroll* row = tray.GetFitScroll();
    if (!row) return slots;
    engine::Transform* tf = row->transform();
    // Every child gets an entry, so a slot's index equals the child index; one without Goods
    // simply lacks endPos. With three children whose second has no Goods, slots[1] holds a name
    // and a width only.
    for (int i = 0; i < tf->childCount(); ++i) {
        engine::Transform* child = tf->GetChild(i);
        engine::Json slot{{"name", child->gameObject()->name()}, {"width", row->LayoutWidth(child)}};
        // Two numbers in braces become a JSON array, so an endPos with x 1.5 and y -2 is written
        // as [1.5, -2.0].
        if (Goods* goods = child->gameObject()->GetComponent<Goods>())
            slot["endPos"] = {goods->endPos.x, goods->endPos.y};
        slots.push_back(std::move(slot));
    }
    return slots;
}

void RegisterClothes() {
    using engine::RegisterComponent;
    RegisterComponent<SetClothes>("SetClothes")
        .Field("clothesName", &SetClothes::clothesName)
        .Field("canUse", &SetClothes::canUse)
        .Field("clothesType", &SetClothes::clothesType)
        .Field("forHitPoint", &SetClothes::forHitPoint)
        .Method("UndressClothes", &SetClothes::UndressClothes)
        .Method("ChangeClothes", &SetClothes::ChangeClothes);
    // SetClothes is the key of a method in this entry; the component kind of the same name is
    // registered separately above.
    RegisterComponent<UndressedClothes>("UndressedClothes")
        .Base<Goods>()
        .Field("clothesName", &UndressedClothes::clothesName)
        .Field("clothesSR", &UndressedClothes::clothesSR)
        .Field("hand_Tf", &UndressedClothes::hand_Tf)
        .Method("SetClothes", &UndressedClothes::SetClothes);
    RegisterComponent<ClothesStand>("ClothesStand")
        .Base<TouchItem>()
        .Field("setclothes", &ClothesStand::setclothes)
        .Field("undressClothes", &ClothesStand::undressClothes);
    RegisterComponent<WardrobeClothes>("WardrobeClothes")
        .Base<ClothesStand>()
        .Field("clothes_SR", &WardrobeClothes::clothes_SR);
    RegisterComponent<WardrobeClothes_CharacterLike>("WardrobeClothes_CharacterLike")
        .Base<ClothesStand>()
        .Field("haveClothes", &WardrobeClothes_CharacterLike::haveClothes)
        .Method("SetCanDrag", &WardrobeClothes_CharacterLike::SetCanDrag);
}

}  // namespace

void RegisterTray() {
    using engine::RegisterComponent;
    // The play core runs this function as well, so it has to stand by itself: the tray and the
    // FitScroll of its row are both registered here, without help from the character groups.
    RegisterComponent<BanShi>("BanShi")
        .Field("open_Btn", &BanShi::open_Btn)
        .Field("close_Btn", &BanShi::close_Btn)
        .Field("start_V3", &BanShi::start_V3)
        .Field("characterSpacingInBanshi", &BanShi::characterSpacingInBanshi)
        .Field("isSizeDeltaDis", &BanShi::isSizeDeltaDis)
        .Field("fitScroll", &BanShi::fitScroll)
        .Field("isBanShiOpen", &BanShi::isBanShiOpen)
        .Field("onCharacterOutBanshi", &BanShi::onCharacterOutBanshi)
        .Field("onCharacterInBanshi", &BanShi::onCharacterInBanshi)
        .Method("OpenBanshi", &BanShi::OpenBanshi)
        .Method("ShowHideBanshi", &BanShi::ShowHideBanshi)
        .Method("CloseBanshi_Coro", &BanShi::CloseBanshi_Coro);
    // CloseBanShi, with a capital S, is offered to scenarios only, while CloseBanshi_Coro is both
    // a method and an operation. The keys differ just by case from their neighbours' pattern, so
    // keep these exact spellings.
    ExposeSingleton<BanShi>("BanShi")
        .Op("OpenBanshi", &BanShi::OpenBanshi)
        .Op("CloseBanShi", &BanShi::CloseBanShi)
        .Op("CloseBanshi_Coro", &BanShi::CloseBanshi_Coro)
        .Op("ShowHideBanshi", &BanShi::ShowHideBanshi)
        .Readable("isBanShiOpen", &BanShi::isBanShiOpen)
        .ReadableFn("rowWidth",
                    [](BanShi& tray) {
                        // The width is taken from rect.x. A missing row also reads as 0, so 0
                        // alone does not prove that a row exists and is empty.
                        FitScroll* row = tray.GetFitScroll();
                        return row ? row->rect.x : 0.0f;
                    })
        .ReadableFn("slots", RowSlots);
    RegisterComponent<FitScroll>("FitScroll")
        .Field("rect", &FitScroll::rect)
        .Field("defaultLocalY", &FitScroll::defaultLocalY)
        .Method("Fit", &FitScroll::Fit);
}

void RegisterHeadWear() {
    using engine::RegisterComponent;
    // Some of these fields do not keep an authored value: TouShi::Awake overwrites tou_Coll from
    // the collider list, and Start overwrites hold_SR, and head_SR too when a child "Head" exists.
    RegisterComponent<TouShi>("TouShi")
        .Base<Toys>()
        .Field("touShiTypes", &TouShi::touShiTypes)
        .Field("tou_Coll", &TouShi::tou_Coll)
        .Field("head_SR", &TouShi::head_SR)
        .Field("hold_SR", &TouShi::hold_SR)
        .Method("EnableColl", &TouShi::EnableColl)
        .Method("ChangeHatType", &TouShi::ChangeHatType);
    // maskInFaceSR may stay empty in a scene, since MaskInFace looks it up on demand; maskHold has
    // no such lookup, and without it the held look is not switched.
    RegisterComponent<TouShi_MianMo>("TouShi_MianMo")
        .Base<TouShi>()
        .Field("maskInFaceSR", &TouShi_MianMo::maskInFaceSR)
        .Field("maskHold", &TouShi_MianMo::maskHold);
    RegisterComponent<TouShi_WithBackHair>("TouShi_WithBackHair")
        .Base<TouShi>()
        .Field("backHair", &TouShi_WithBackHair::backHair);
    // dragPlaySound is the field that HuaZhuang only reads, so its authored value lasts. Start
    // replaces huaZhuangPoint and effect when it finds matching children, and the press handling
    // writes sourceItem, canAddWater and isHitAllVessel.
    RegisterComponent<HuaZhuang>("HuaZhuang")
        .Base<Toys>()
        .Field("canAddWater", &HuaZhuang::canAddWater)
        .Field("effect", &HuaZhuang::effect)
        .Field("dragPlaySound", &HuaZhuang::dragPlaySound)
        .Field("huaZhuangPoint", &HuaZhuang::huaZhuangPoint)
        .Field("sourceItem", &HuaZhuang::sourceItem)
        .Field("isHitAllVessel", &HuaZhuang::isHitAllVessel);
}

void RegisterCharacters() {
    using engine::RegisterComponent;
    // The character kinds go first because they include CharaVessel, the base that entries in
    // RegisterBodyParts and RegisterMiniPlay build on.
    RegisterCharacterKinds();
    RegisterBodyParts();
    RegisterClothes();
    RegisterHeadWear();
    RegisterTray();
    RegisterMiniPlay();
    RegisterComponent<DW_WandData>("DW_WandData")
        .Field("wandChips", &DW_WandData::wandChips)
        .Field("wandChipsData", &DW_WandData::wandChipsData);
    RegisterComponent<DW_ChipItem>("DW_ChipItem").Field("chipDetails", &DW_ChipItem::chipDetails);
    RegisterComponent<DW_WandStage>("DW_WandStage")
        .Field("coll2D", &DW_WandStage::coll2D)
        .Field("wandData", &DW_WandStage::wandData);
    // OnBack is listed here as a method and below as an operation; the two entries are separate,
    // so renaming the function means changing both lines.
    RegisterComponent<DesignWandGlobal>("DesignWandGlobal")
        .Field("scrollRect", &DesignWandGlobal::scrollRect)
        .Field("wandStage", &DesignWandGlobal::wandStage)
        .Field("outBanshiTf", &DesignWandGlobal::outBanshiTf)
        .Field("backBtn", &DesignWandGlobal::backBtn)
        .Method("OnBack", &DesignWandGlobal::OnBack);
    ExposeSingleton<DesignWandGlobal>("DesignWandGlobal")
        .Op("OnBack", &DesignWandGlobal::OnBack)
        .ReadableFn("wand", [](DesignWandGlobal& g) {
            // The names keep the order of ChipNames. A missing stage and a stage without chips
            // both read as an empty array.
            engine::Json names = engine::Json::array();
            if (DW_WandStage* stage = g.wandStage.Get())
                for (const std::string& n : stage->ChipNames()) names.push_back(n);
            return names;
        });
    ExposeSingleton<DW_WandData>("DW_WandData").Op("CreateChipItem", &DW_WandData::CreateChipItem);
    RegisterComponent<DW_BanshiItemChip>("DW_BanshiItemChip")
        .Field("chipName", &DW_BanshiItemChip::chipName)
        .Field("color", &DW_BanshiItemChip::color)
        .Field("isDragOut", &DW_BanshiItemChip::isDragOut)
        .Field("startScale", &DW_BanshiItemChip::startScale);
    // The key lastCLickIndex has a capital L in the middle; it mirrors the member and has to be
    // spelled that way in data.
    RegisterComponent<DW_BanshiTitle>("DW_BanshiTitle")
        .Field("titleButtons", &DW_BanshiTitle::titleButtons)
        .Field("chipsContents", &DW_BanshiTitle::chipsContents)
        .Field("lastCLickIndex", &DW_BanshiTitle::lastCLickIndex)
        .Method("SwitchTitle", &DW_BanshiTitle::SwitchTitle);
}
