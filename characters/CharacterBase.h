// What a character and a simplified character share: pulling out of the
// tray's row and dropping back, the place written when a location is left and
// restored when it is entered again, the arrival through a door, the body-part
// containers and timed faces. The subclasses add what they show (faces,
// limbs, the seat graphic) through the hooks below.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "characters/CharacterFace.h"
#include "characters/IHaveMultVessel.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "frame/CallBack.h"
#include "frame/SceneNameType.h"
#include "frame/SoundType.h"
#include "play/Goods.h"
#include "play/IChara.h"
#include "play/ICharaVesselPar.h"

class AudioSourceItem;
class BanShi;
class CharaVessel;
class CharacterPoint;
class FitScroll;

class CharacterBase : public Goods, public ICharaVesselPar, public IHaveMultVessel, public IChara {
public:
    // The row of the tray holds its characters under this name.
    static constexpr const char* kRowName = "ScrollRange";
    // Finger rise out of the row, in world units, before the character follows.
    static constexpr float kPullOutRise = 1.0f;

    // World x, y at the previous drag frame.
    engine::Vector2 last_V3;
    // The tray's drop zone, child "Ban" of the tray.
    engine::Ref<engine::Collider> ban_Coll;
    std::vector<engine::Ref<CharaVessel>> charaVessels;
    // The place-marker template, loaded once for all characters.
    static inline engine::Ref<engine::GameObject> characterPoint;
    engine::Coroutine changeFace_Coro;
    // Set by a door container: the next LoadSceneDone is an arrival.
    bool isThroughDoor = false;
    engine::Ref<AudioSourceItem> nameSourceItem;
    CharaVesselDic _childCharaVesselDic;
    bool canChangeFace = true;
    bool isInMiniPlay = false;

    // Direct children with a body-part container, by kind, built on the first
    // read while empty.
    CharaVesselDic& ChildCharaVesselDic() override;

    // Shows the face; the length of its animation, or 0 when none shows.
    virtual float ChangeFace(CharacterFace face);
    virtual CharacterFace GetNowFace() { return CharacterFace::moren; }
    // Shows the face and calls back after `duration` (negative: a random 2 to
    // 4 s). The wait runs on the character and ends with it switched off; a
    // later ChangeFace drops the callback.
    void ChangeFaceAMinites(CharacterFace face, float duration, CallBack<> endOfChange);
    // The same, for as long as the face's animation lasts.
    void ChangeFaceAMinites(CharacterFace face, CallBack<> endOfChange);
    void SetFaceCanChanged(bool canChange) { canChangeFace = canChange; }
    void SetBodyVesselCanUse(bool canUse);
    // Held and worn items, never the character itself.
    void SetChildCanDrag(bool canDrag);

    void SitDown() override {}
    void ResetLimbsRotate() override {}
    void PutInScene(engine::Vector3 targetPosW, Vessel* parentVessel) override;
    void PutInBanShi() override;
    // Leaves a place marker in the current location and goes into the tray.
    virtual void PutBackBan();
    // Comes back to the place a marker kept.
    virtual void PutBackScene(CharacterPoint* point);
    // Scale while dragged over the miniature play area's ranges.
    void DecInMiniPlay();
    // Releases the finger holding the character, which runs the release.
    void DropDown_Force();
    void KillThisTween() { KillTweens(); }

    // Parent is the tray's row.
    bool InBanShi() const;

    // Base wake-up, then the tray's drop zone and the location events.
    void Awake() override;
    // Base set-up, start scale, the tray slot, container hooks, the marker template.
    void Start() override;
    // Registers the body-part containers and the food colliders below.
    void OnEnable() override;
    // The food colliders leave the registry; the body parts stay.
    void OnDisable() override;
    void OnDestroy() override;
    void MouseDown() override;
    void MouseUp() override;
    void OnTouchDrag() override;
    void DropInGroundLine(engine::Vector2 rayOrigin) override;

    void OnLoadSceneDone(SceneNameType scene);
    void OnStartLoadingScene() { DropDown_Force(); }
    void OnGetMyData();

protected:
    // Hooks of what a subclass shows; by default nothing.
    virtual void ShowBanshiChair(bool) {}
    virtual void LogTap() {}
    virtual void SwingLimbs(engine::Vector2) {}
    // The voice member for the object name; `found` false when there is none.
    virtual SoundType Voice(bool& found) const;
    // A character turns to identity inside the row, a simplified one before entering it.
    virtual bool ZeroRotationBeforeRow() const { return false; }
    // The pose a marker keeps and gives back.
    virtual void RecordPose(CharacterPoint& point);
    virtual void ApplyPose(const CharacterPoint& point);
    virtual void RecordFace(CharacterPoint&) {}
    virtual void ApplyFace(const CharacterPoint&) {}
    virtual void OnPutBackBanStart() {}

    BanShi* Tray() const;
    FitScroll* Row() const;
    engine::Collider* BanColl();
    void SetEdgeScroll(bool on);
    void SetUiImage(bool on);
    void SetScrollView(bool on);
    // Leaves the row for a point or a door: seat hidden, free to move, out of the row.
    void LeaveRowForScene();

private:
    void ArriveThroughDoor(SceneNameType scene);
    void LeaveRowByFinger();
    void CollectCharaVessels();
    // The first head, the first body and both hands: off inside a miniature container.
    void SetMiniPlayPartsCanUse(bool canUse);
    void RegisterFoodColliders(bool add);
    engine::GameObject* MarkerTemplate();
};

// The component implementing ICharaVessel_LoadScene on the object or an ancestor.
class ICharaVessel_LoadScene;
ICharaVessel_LoadScene* FindLoadSceneHook(engine::Transform* from);
