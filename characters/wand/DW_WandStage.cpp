/*
 * Puts chips on a wand and sends off those they replace. AddedWandChip parents the chip and splits
 * the work: AddPiece exchanges the object held for that type, while AddLight keeps the stage's own
 * light and hands it the chip's record and colour. With animation the old piece leaves through
 * FlyOff when the new one lands; without it Retire clears it at once. A piece can be replaced
 * while still in the air, and pendingOld links the ones waiting to leave.
 */
#include "characters/wand/DW_WandStage.h"

#include "characters/wand/DW_WandData.h"
#include "engine/math/ColorUtility.h"
#include "engine/tween/Shortcuts.h"
#include "frame/AudioManager.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "play/MyGlobal.h"

using engine::Vector2;
using engine::Vector3;

namespace {

float Distance2D(Vector3 a, Vector3 b) { return Vector2::Distance(Vector2(a), Vector2(b)); }

void Deactivate(DW_ChipItem* chip) {
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(chip->gameObject());
}

}  // namespace

void DW_WandStage::Start() {
    // The light has to be registered before the saved chips are added, because AddLight drops a
    // light chip when there is none.
    engine::Transform* light = FindHelper::FindChild(transform(), kLightName);
    if (light) {
        DW_ChipItem* lightChip = light->gameObject()->GetComponent<DW_ChipItem>();
        if (!lightChip) lightChip = light->gameObject()->AddComponent<DW_ChipItem>();
        makedWandChipDic.Set(WandChipType::light, lightChip);
    } else {
        engine::LogError(std::string("DW_WandStage: no light \"") + kLightName + "\" below " + gameObject()->name());
    }
    DW_WandData* data = DW_WandData::Instance();
    if (!data) return;
    // A saved wand lists the light's name; the moon palace can rebuild only a catalogue name.
    if (DW_ChipItem* lightChip = ChipOf(WandChipType::light))
        if (data->WandChipDetailsDic().count(lightChip->chipDetails.chipName) == 0)
            engine::LogWarning("DW_WandStage: the light \"" + lightChip->chipDetails.chipName +
                               "\" is not in the chip catalogue; saved wands will lack it");
    // Saved chips go straight to their places, with no flight, smoke or sound; names that cannot
    // be created are passed over.
    for (const std::string& name : wandData.chipNames)
        if (DW_ChipItem* chip = data->CreateChipItem(name)) AddedWandChip(chip, false, false, true);
}

DW_ChipItem* DW_WandStage::ChipOf(WandChipType type) const {
    const engine::Ref<DW_ChipItem>* found = makedWandChipDic.Find(type);
    return found ? found->Get() : nullptr;
}

std::vector<std::string> DW_WandStage::ChipNames() const {
    std::vector<std::string> names;
    for (const auto& [type, chip] : makedWandChipDic)
        if (DW_ChipItem* c = chip.Get()) names.push_back(c->chipDetails.chipName);
    return names;
}

void DW_WandStage::AddedWandChip(DW_ChipItem* chipItem, bool isShoAnim, bool isShowSmoke, bool isInit) {
    if (!chipItem) {
        engine::LogWarning("DW_WandStage.AddedWandChip: no chip");
        return;
    }
    // World position is kept, so a flight starts from where the chip was let go.
    chipItem->transform()->SetParent(transform(), true);
    chipItem->SetThisSortingOrder(kOnStageSortingOrder);
    if (!isInit)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::wandChangeChip);
    if (chipItem->chipDetails.chipType == WandChipType::light)
        AddLight(chipItem, isShoAnim, isShowSmoke);
    else
        AddPiece(chipItem, isShoAnim, isShowSmoke);
}

void DW_WandStage::AddPiece(DW_ChipItem* chipItem, bool isShoAnim, bool isShowSmoke) {
    const WandChipType type = chipItem->chipDetails.chipType;
    const Vector3 target = chipItem->chipDetails.lPos;
    DW_ChipItem* old = ChipOf(type);
    // A chip added again must not count as its own predecessor, or it would be sent off on
    // arrival.
    if (old == chipItem) old = nullptr;
    if (isShoAnim) {
        const Vector3 from = chipItem->transform()->localPosition();
        chipItem->pendingOld = old;
        // The old chip leaves along the newcomer's line, a third of the distance further. A chip
        // coming from (-3, 0) to (0, 3) pushes the old one towards (0 + 3 / 3, 3 + 3 / 3) = (1,
        // 4).
        chipItem->pendingOldTarget = {target.x + (target.x - from.x) / 3, target.y + (target.y - from.y) / 3, 0};
        engine::Ref<DW_WandStage> stage(this);
        engine::Ref<DW_ChipItem> chip(chipItem);
        chipItem->StartMove(engine::tween::LocalMove(chipItem->transform(), target, Distance2D(from, target) / kChipSpeed))
            .SetEase(engine::Ease::InSine)
            .OnComplete([stage, chip, isShowSmoke] {
                DW_ChipItem* arrived = chip.Get();
                DW_WandStage* self = stage.Get();
                if (!arrived || !self) return;
                arrived->SetThisSortingOrder(arrived->chipDetails.sortingOrder);
                // The old chip has stayed in place until now, so the wand shows no gap during the
                // flight.
                if (DW_ChipItem* before = arrived->pendingOld.Get()) self->FlyOff(before, arrived->pendingOldTarget);
                arrived->pendingOld.Reset();
                if (isShowSmoke) Smoke(arrived->transform()->position());
            });
    } else {
        // A tween left running would pull the chip away from the position set below.
        chipItem->KillMotion();
        chipItem->SetThisSortingOrder(chipItem->chipDetails.sortingOrder);
        chipItem->transform()->SetLocalPosition(target);
        if (old) Retire(old);
        if (isShowSmoke) Smoke(chipItem->transform()->position());
    }
    // Registered at take-off, not on landing: ChipNames lists the new chip at once, and a third
    // chip of this type finds this one as its old one.
    makedWandChipDic.Set(type, chipItem);
}

void DW_WandStage::FlyOff(DW_ChipItem* old, Vector3 target) {
    // A chip still in flight has not yet sent off the one it replaces, and its landing step is
    // lost when StartFlight kills the move. If A is on the wand, B is flying in and C lands first,
    // C's call for B sends off A as well.
    if (old->Moving()) {
        if (DW_ChipItem* before = old->pendingOld.Get()) FlyOff(before, old->pendingOldTarget);
    }
    old->pendingOld.Reset();
    old->SetThisSortingOrder(kOnStageSortingOrder);
    engine::Transform* t = old->transform();
    const float seconds = Distance2D(t->localPosition(), target) / kChipSpeed;
    // The drift goes on through the fall, under another parent: keep it in world space.
    const float worldX = transform()->TransformPoint(target).x;
    // Each loop adds the same step, so the drift keeps a steady pace: from x 0 with a target of 1
    // it goes on to 2, 3 and further until the chip is switched off.
    engine::Tween x = engine::tween::MoveX(t, worldX, seconds)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Incremental);
    engine::Ref<DW_ChipItem> ref(old);
    // Runs once, for the same time as one drift step, so the fall starts as the chip reaches the
    // target.
    engine::Tween y = engine::tween::LocalMoveY(t, target.y, seconds).OnComplete([ref] {
        if (DW_ChipItem* chip = ref.Get()) chip->DropDown();
    });
    old->StartFlight(x, y);
}

void DW_WandStage::Retire(DW_ChipItem* old) {
    // Follows the same chain as FlyOff; a chip replaced in flight would otherwise leave its own
    // predecessor standing on the wand.
    if (old->Moving())
        if (DW_ChipItem* before = old->pendingOld.Get()) Retire(before);
    old->pendingOld.Reset();
    Deactivate(old);
}

void DW_WandStage::AddLight(DW_ChipItem* chipItem, bool isShoAnim, bool isShowSmoke) {
    DW_ChipItem* light = ChipOf(WandChipType::light);
    engine::SpriteRenderer* lightSprite = light ? light->SpriteRenderer() : nullptr;
    engine::Color colour = lightSprite ? lightSprite->color : engine::Color::White();
    const bool parsed = engine::ColorUtility::TryParseHtmlString("#" + chipItem->chipDetails.hexColor, colour);
    if (!parsed)
        engine::LogWarning("DW_WandStage: light chip \"" + chipItem->chipDetails.chipName + "\" has no colour \"" +
                           chipItem->chipDetails.hexColor + "\"; the light keeps its colour");
    if (!light) {
        // Without the stage light there is nothing to recolour or to carry the name.
        engine::LogError("DW_WandStage: the wand has no light; chip \"" + chipItem->chipDetails.chipName + "\" is dropped");
        Deactivate(chipItem);
        return;
    }
    // Taken over before the flight and even when the colour does not parse, so ChipNames gives the
    // new name straight away.
    light->chipDetails = chipItem->chipDetails;
    if (!isShoAnim) {
        Deactivate(chipItem);
        if (parsed) {
            // A recolour still running would overwrite the colour set next.
            light->colorTween.Kill();
            if (lightSprite) lightSprite->color = colour;
            if (isShowSmoke) Smoke(light->transform()->position());
        }
        return;
    }
    const Vector3 target = chipItem->chipDetails.lPos;
    const float seconds = Distance2D(chipItem->transform()->localPosition(), target) / kChipSpeed;
    engine::Ref<DW_ChipItem> chip(chipItem);
    engine::Ref<DW_ChipItem> lightRef(light);
    chipItem->StartMove(engine::tween::LocalMove(chipItem->transform(), target, seconds))
        .OnComplete([chip, lightRef, parsed, colour, isShowSmoke] {
            DW_ChipItem* arrived = chip.Get();
            if (!arrived) return;
            DW_ChipItem* stageLight = lightRef.Get();
            engine::SpriteRenderer* sprite = stageLight ? stageLight->SpriteRenderer() : nullptr;
            if (parsed && sprite) {
                engine::Ref<engine::SpriteRenderer> spriteRef(sprite);
                // When two light chips land close together, the later one stops the earlier
                // recolour and starts from the colour reached so far.
                stageLight->colorTween.Kill();
                stageLight->colorTween = engine::tween::To<engine::Color>(
                    [spriteRef] { return spriteRef ? spriteRef->color : engine::Color::White(); },
                    [spriteRef](engine::Color c) {
                        if (spriteRef) spriteRef->color = c;
                    },
                    colour, kRecolourSeconds, stageLight->gameObject());
                if (isShowSmoke) Smoke(arrived->transform()->position());
            }
            FadeAndDestroy(arrived);
        });
}

void DW_WandStage::FadeAndDestroy(DW_ChipItem* chip) {
    engine::SpriteRenderer* sprite = chip->SpriteRenderer();
    engine::GameObject* go = chip->gameObject();
    if (!sprite) {
        engine::Engine::Current().Destroy(go);
        return;
    }
    engine::Ref<engine::SpriteRenderer> spriteRef(sprite);
    engine::Ref<engine::GameObject> goRef(go);
    chip->colorTween.Kill();
    // Kept on the chip's own colorTween, apart from the stage light's recolour, so both fades run
    // side by side. At its end the object is destroyed rather than handed back to the pool.
    chip->colorTween = engine::tween::Alpha([spriteRef] { return spriteRef ? spriteRef->color : engine::Color::White(); },
                                            [spriteRef](engine::Color c) {
                                                if (spriteRef) spriteRef->color = c;
                                            },
                                            0.0f, kLightFadeSeconds, go)
                           .OnComplete([goRef] {
                               if (engine::GameObject* o = goRef.Get()) engine::Engine::Current().Destroy(o);
                           });
}

void DW_WandStage::Smoke(Vector3 at) {
    // Smoke is left out without a log line when there is no effect to copy or no pool.
    MyGlobal* global = MyGlobal::LiveInstance();
    engine::GameObject* smoke = global ? global->Smoke_Food() : nullptr;
    if (!smoke) return;
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->CreateObject(smoke, at);
}
