// The quest-item table: each tool's names in two languages (a text asset
// with a header line: tool, Chinese name, English name) and its picture, the
// marker template put on collectibles, and the analytics of a correct use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/render/Sprite.h"
#include "frame/LToolsEnum.h"
#include "frame/MonoSingleton.h"

class LtoolGlobal : public MonoSingleton<LtoolGlobal> {
public:
    struct LtoolSpr {
        LToolsEnum toolEnum = LToolsEnum::Patchment;
        std::shared_ptr<engine::Sprite> spr;
    };
    struct LtoolProp {
        std::shared_ptr<engine::Sprite> spr;
        std::string name_zh;
        std::string name_en;
        // Chinese when the app runs in Chinese, else English.
        const std::string& Name_Language() const;
    };

    std::shared_ptr<engine::TextAsset> textAsset;
    std::vector<LtoolSpr> tSprs;
    std::map<LToolsEnum, LtoolProp> _lToolPropDic;
    engine::Ref<engine::GameObject> sceneLToyHintObj;

    // Built from the table and the pictures on first read. Bad rows are
    // logged and skipped; a tool the table lacks is named by its member name.
    const std::map<LToolsEnum, LtoolProp>& LToolPropDic();
    const LtoolProp& Prop(LToolsEnum tool);
    void UsedLTool(LToolsEnum tool);

    // Whether a UI object under the screen point bears one of the names.
    static bool IsPointerHitTargetUI(engine::Vector2 screenPoint, const std::vector<std::string>& targetNames);
    // The rows of a comma-separated text; a field may be quoted, with "" for a quote.
    static std::vector<std::vector<std::string>> ReadCsv(const std::string& text);

private:
    void BuildTable();
};

namespace engine {
// A picture entry as scene data: {"toolEnum": "Apple", "spr": {"asset": ..., "kind": "sprite"}}.
template <>
struct FieldCodec<LtoolGlobal::LtoolSpr> {
    static bool Read(LtoolGlobal::LtoolSpr& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) return false;
        if (j.contains("toolEnum") && !FieldCodec<LToolsEnum>::Read(v.toolEnum, j["toolEnum"], ctx)) return false;
        if (j.contains("spr") && !FieldCodec<std::shared_ptr<Sprite>>::Read(v.spr, j["spr"], ctx)) return false;
        return true;
    }
    static void Copy(const LtoolGlobal::LtoolSpr& s, LtoolGlobal::LtoolSpr& d, const CopyContext&) { d = s; }
    static Json Write(const LtoolGlobal::LtoolSpr& v) {
        return Json{{"toolEnum", FieldCodec<LToolsEnum>::Write(v.toolEnum)},
                    {"spr", FieldCodec<std::shared_ptr<Sprite>>::Write(v.spr)}};
    }
};
}  // namespace engine
