#include "characters/Registration.h"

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
    static bool Read(T& v, const Json& j, ReadContext& ctx) {
        T read{};
        if (!FromJsonValue(nlohmann::ordered_json::parse(j.dump()), read, JsonReadPolicy::Serializer, ctx.file))
            return false;
        v = std::move(read);
        return true;
    }
    static void Copy(const T& s, T& d, const CopyContext&) { d = s; }
    static Json Write(const T& v) { return Json::parse(ToJson(v)); }
};

}  // namespace engine

namespace {

// The row's Goods children in child order, with their slots.
engine::Json RowSlots(BanShi& tray) {
    engine::Json slots = engine::Json::array();
    FitScroll* row = tray.GetFitScroll();
    if (!row) return slots;
    engine::Transform* tf = row->transform();
    for (int i = 0; i < tf->childCount(); ++i) {
        engine::Transform* child = tf->GetChild(i);
        engine::Json slot{{"name", child->gameObject()->name()}, {"width", row->LayoutWidth(child)}};
        if (Goods* goods = child->gameObject()->GetComponent<Goods>())
            slot["endPos"] = {goods->endPos.x, goods->endPos.y};
        slots.push_back(std::move(slot));
    }
    return slots;
}

}  // namespace

void RegisterTray() {
    using engine::RegisterComponent;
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
    ExposeSingleton<BanShi>("BanShi")
        .Op("OpenBanshi", &BanShi::OpenBanshi)
        .Op("CloseBanShi", &BanShi::CloseBanShi)
        .Op("CloseBanshi_Coro", &BanShi::CloseBanshi_Coro)
        .Op("ShowHideBanshi", &BanShi::ShowHideBanshi)
        .Readable("isBanShiOpen", &BanShi::isBanShiOpen)
        .ReadableFn("rowWidth",
                    [](BanShi& tray) {
                        FitScroll* row = tray.GetFitScroll();
                        return row ? row->rect.x : 0.0f;
                    })
        .ReadableFn("slots", RowSlots);
    RegisterComponent<FitScroll>("FitScroll")
        .Field("rect", &FitScroll::rect)
        .Field("defaultLocalY", &FitScroll::defaultLocalY)
        .Method("Fit", &FitScroll::Fit);
}

void RegisterCharacters() {
    using engine::RegisterComponent;
    RegisterTray();
    RegisterComponent<DW_WandData>("DW_WandData")
        .Field("wandChips", &DW_WandData::wandChips)
        .Field("wandChipsData", &DW_WandData::wandChipsData);
    RegisterComponent<DW_ChipItem>("DW_ChipItem").Field("chipDetails", &DW_ChipItem::chipDetails);
    RegisterComponent<DW_WandStage>("DW_WandStage")
        .Field("coll2D", &DW_WandStage::coll2D)
        .Field("wandData", &DW_WandStage::wandData);
    RegisterComponent<DesignWandGlobal>("DesignWandGlobal")
        .Field("scrollRect", &DesignWandGlobal::scrollRect)
        .Field("wandStage", &DesignWandGlobal::wandStage)
        .Field("outBanshiTf", &DesignWandGlobal::outBanshiTf)
        .Field("backBtn", &DesignWandGlobal::backBtn)
        .Method("OnBack", &DesignWandGlobal::OnBack);
    ExposeSingleton<DesignWandGlobal>("DesignWandGlobal")
        .Op("OnBack", &DesignWandGlobal::OnBack)
        .ReadableFn("wand", [](DesignWandGlobal& g) {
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
    RegisterComponent<DW_BanshiTitle>("DW_BanshiTitle")
        .Field("titleButtons", &DW_BanshiTitle::titleButtons)
        .Field("chipsContents", &DW_BanshiTitle::chipsContents)
        .Field("lastCLickIndex", &DW_BanshiTitle::lastCLickIndex)
        .Method("SwitchTitle", &DW_BanshiTitle::SwitchTitle);
}
