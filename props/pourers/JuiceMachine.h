// A juice press: a fruit dropped in respawns where it came from and turns
// the press, and the juice kettle standing in its kettle container, to that
// fruit's juice.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/asset/Registry.h"
#include "engine/data/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Vessel.h"

class JuiceMachine : public Vessel {
public:
    // A member's name is also the drink its kettle pours ("water_" + name in a cup).
    PP_NESTED_ENUM(JuiceFruitType, orange, mango_green, grape_Purple);

    struct JuiceInfo {
        JuiceFruitType juiceFruitType = JuiceFruitType::orange;
        std::shared_ptr<engine::Sprite> mechineJuiceSpr;
        std::shared_ptr<engine::Sprite> kettleJuiceSpr;
        // The kettle's stream.
        engine::Color juiceColor = engine::Color::White();
    };

    engine::Ref<engine::SpriteRenderer> juiceSR;
    // Holds the juice kettle.
    engine::Ref<Vessel> juiceKettleVessel;
    JuiceFruitType nowJuiceType = JuiceFruitType::orange;
    std::vector<JuiceInfo> juiceInfos;

    // Shows the current juice and gives it to every kettle that lands in the kettle container.
    void Start() override;
    // A fruit dropped in, in place of the landing.
    void HowDoInVessel(Goods* inGoods, engine::Vector3 dropPos) override;
    // Unless isInit, with a smoke at the press; a type with no entry changes nothing else.
    virtual void ChangeJuice(JuiceFruitType type, bool isInit);
    // The kettle's look, its stream's colour and the drink it pours.
    virtual void ChangeJuiceKettle(engine::GameObject* juiceKettle, const JuiceInfo& juiceInfo);

private:
    void Smoke();
    std::optional<JuiceInfo> nowJuiceInfo;
};

namespace engine {
// A juice entry as scene data: {"juiceFruitType": "orange", "mechineJuiceSpr": {"asset": ..., "kind": "sprite"}, ...}.
template <>
struct FieldCodec<JuiceMachine::JuiceInfo> {
    static bool Read(JuiceMachine::JuiceInfo& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) return false;
        if (j.contains("juiceFruitType") &&
            !FieldCodec<JuiceMachine::JuiceFruitType>::Read(v.juiceFruitType, j["juiceFruitType"], ctx))
            return false;
        if (j.contains("mechineJuiceSpr") && !FieldCodec<std::shared_ptr<Sprite>>::Read(v.mechineJuiceSpr, j["mechineJuiceSpr"], ctx))
            return false;
        if (j.contains("kettleJuiceSpr") && !FieldCodec<std::shared_ptr<Sprite>>::Read(v.kettleJuiceSpr, j["kettleJuiceSpr"], ctx))
            return false;
        if (j.contains("juiceColor") && !FieldCodec<Color>::Read(v.juiceColor, j["juiceColor"], ctx)) return false;
        return true;
    }
    static void Copy(const JuiceMachine::JuiceInfo& s, JuiceMachine::JuiceInfo& d, const CopyContext&) { d = s; }
    static Json Write(const JuiceMachine::JuiceInfo& v) {
        return Json{{"juiceFruitType", FieldCodec<JuiceMachine::JuiceFruitType>::Write(v.juiceFruitType)},
                    {"mechineJuiceSpr", FieldCodec<std::shared_ptr<Sprite>>::Write(v.mechineJuiceSpr)},
                    {"kettleJuiceSpr", FieldCodec<std::shared_ptr<Sprite>>::Write(v.kettleJuiceSpr)},
                    {"juiceColor", FieldCodec<Color>::Write(v.juiceColor)}};
    }
};
}  // namespace engine
