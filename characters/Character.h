// A draggable figure with jointed limbs that swing while it is dragged, a
// skeletal head showing one of the five faces, body-part containers and a
// voice. It lives in the tray's row, under the camera while dragged, or in
// the current location, and remembers where it was left in each location.
#pragma once

#include <string>

#include "characters/CharaHandVessel.h"
#include "characters/CharacterBase.h"
#include "engine/media/SkeletonComponent.h"
#include "engine/tween/TweenHandle.h"

class SetClothes;

class Character : public CharacterBase {
public:
    // The clothes holder on the same object; none for a figure without dress-up.
    engine::Ref<SetClothes> setClothes;
    engine::Ref<CharaHandVessel> lArm_Hand, rArm_Hand;
    // The arm pivots are the "LArm" and "RArm" objects themselves.
    engine::Ref<engine::GameObject> lArm_Tf, rArm_Tf, LLeg_Tf, RLeg_Tf;
    engine::Tween lArm_Tween, rArm_Tween, LLeg_Tween, RLeg_Tween;
    // Cleared by dress-up when a garment goes on.
    bool clothesHitBody = false;
    engine::Ref<engine::SkeletonComponent> skeletonAni;
    // The tray seat graphic, shown only in the row.
    engine::Ref<engine::GameObject> banshiChair;
    // The worn outfit's kind as the legs read it ("normal" or "dress"); the
    // change hook copies it from the garment table.
    std::string clothesType;
    // The holder's switch as the body last set it.
    bool clothesCanUse = true;

    // The analytics display name of an object name; "" for any other.
    static std::string DisplayName(const std::string& objectName);

    float ChangeFace(CharacterFace face) override;
    // ChangeFace without its result, for scene calls.
    void SetFace(CharacterFace face) { ChangeFace(face); }
    // A switched-off body cannot be dressed.
    void SetClothesCanUse(bool canUse);
    // The face named by the head's current animation; moren for any other name.
    CharacterFace GetNowFace() override;
    void ResetLimbsRotate() override;
    // The arm half of ResetLimbsRotate.
    void ResetArmRotate();
    void SitDown() override;
    bool IsHitUI() override;
    // Finds the limbs, the head and the seat, then shows the default face.
    void Start() override;
    void OnDestroy() override;

protected:
    void ShowBanshiChair(bool show) override;
    void LogTap() override;
    void SwingLimbs(engine::Vector2 delta) override;
    void RecordPose(CharacterPoint& point) override;
    void ApplyPose(const CharacterPoint& point) override;
    void RecordFace(CharacterPoint& point) override;
    void ApplyFace(const CharacterPoint& point) override;

private:
    // The next replay of the default face, on the persistent host.
    engine::Coroutine idleReplay_;
    void ScheduleIdleReplay();
    bool WearsDress() const { return clothesType == "dress"; }
    // The holder's hit point, the outfit named by the body sprite and the two hooks.
    void BindClothes();
    static bool Holding(const engine::Ref<CharaHandVessel>& hand);
};
