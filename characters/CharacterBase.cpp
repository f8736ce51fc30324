/*
 * Moves a character between the tray's row, the drag parent under a finger and the current
 * location. MouseDown, OnTouchDrag and MouseUp follow the finger; PutInBanShi seats the character
 * and LeaveRowForScene frees it. PutBackBan leaves a CharacterPoint marker behind, and
 * PutBackScene uses it up when that location loads again, unless isThroughDoor sends the character
 * to a door point instead. canMove tells a character free to be dragged from a seated one, while
 * InBanShi goes by the parent alone, so the order of reparenting and row calls matters throughout.
 */
#include "characters/CharacterBase.h"

#include <algorithm>
#include <cctype>

#include "characters/BanShi.h"
#include "characters/CharacterPoint.h"
#include "characters/CharacterResources.h"
#include "characters/CharacterThroughDoorPoint.h"
#include "characters/mini/MiniPlayVessel.h"
#include "characters/mini/ScenePlayItem.h"
#include "engine/asset/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"
#include "frame/DelayToInvoke.h"
#include "frame/DontDestory.h"
#include "frame/FindHelper.h"
#include "frame/MyConst.h"
#include "frame/MyEvent.h"
#include "play/CharaVessel.h"
#include "play/DragMoveCam.h"
#include "play/FoodTitle.h"
#include "play/ICharaVessel_LoadScene.h"
#include "play/MyGlobal.h"
#include "play/TouchFrame.h"
#include "play/Vessel.h"

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kMarkerPath = CharacterResources::CharacterPoint;

Transform* DragParent() {
    MyGlobal* g = MyGlobal::Instance();
    return g && g->ondragParent ? g->ondragParent->transform() : nullptr;
}

float DragZ() {
    MyGlobal* g = MyGlobal::Instance();
    return static_cast<float>(g ? g->ondragZPos : -10);
}

void SetWorldZ(Transform* tf, float z) {
    Vector3 p = tf->position();
    tf->SetPosition({p.x, p.y, z});
}

// A child's layout width, counted only when the tray says widths count.
float LayoutWidth(const Transform* t, bool widthsCount) {
    return widthsCount && t && t->rect() ? engine::RectTransform::Width(t) : 0.0f;
}

Vector2 SlotOf(Transform* t) {
    // For a Goods the slot is its assigned endPos, which can differ from where it is drawn at the
    // moment.
    if (Goods* g = t->gameObject()->GetComponent<Goods>()) return g->endPos;
    return t->rect() ? t->rect()->anchoredPosition : Vector2(t->localPosition());
}

void SetAnchored(Transform* t, Vector2 p) {
    if (t->rect()) engine::RectTransform::SetAnchoredPosition(t, p);
    else t->SetLocalPosition({p.x, p.y, t->localPosition().z});
}

bool IsMiniPlayVessel(Vessel* v) { return v && v->GetComponent<MiniPlayVessel>(); }

}  // namespace

// The search starts at the given transform itself and climbs, so the nearest hook wins.
ICharaVessel_LoadScene* FindLoadSceneHook(Transform* from) {
    for (Transform* t = from; t; t = t->parent())
        if (auto* hook = t->gameObject()->GetComponent<ICharaVessel_LoadScene>()) return hook;
    return nullptr;
}

CharacterBase::CharaVesselDic& CharacterBase::ChildCharaVesselDic() {
    // Collected on first use and then kept, so parts attached after that are not seen.
    if (_childCharaVesselDic.empty()) CharaVessel::CollectDirectChildren(transform(), _childCharaVesselDic);
    return _childCharaVesselDic;
}

float CharacterBase::ChangeFace(CharacterFace) { return 0; }

void CharacterBase::ChangeFaceAMinites(CharacterFace face, float duration, CallBack<> endOfChange) {
    if (!canChangeFace) return;
    if (changeFace_Coro) StopCoroutine(changeFace_Coro);
    // The face changes before the timer starts because Character's ChangeFace stops
    // changeFace_Coro; the other way round it would cancel the timer just created.
    ChangeFace(face);
    // A negative duration asks for a random one between 2 and 4 seconds.
    if (duration < 0) duration = engine::Random::Range(2.0f, 4.0f);
    changeFace_Coro = StartCoroutine(DelayToInvoke::DelayToInvokeDo(std::move(endOfChange), duration));
}

void CharacterBase::ChangeFaceAMinites(CharacterFace face, CallBack<> endOfChange) {
    if (!canChangeFace) return;
    if (changeFace_Coro) StopCoroutine(changeFace_Coro);
    // The callback waits as long as the face's animation. Where ChangeFace returns 0, as the base
    // version does, the delay is 0.
    float duration = ChangeFace(face);
    engine::LogInfo(std::to_string(duration));
    changeFace_Coro = StartCoroutine(DelayToInvoke::DelayToInvokeDo(std::move(endOfChange), duration));
}

void CharacterBase::SetBodyVesselCanUse(bool canUse) {
    for (const auto& v : charaVessels)
        if (v) v->SetVesselCanUse(canUse);
}

void CharacterBase::SetChildCanDrag(bool canDrag) {
    // The character is a TouchItem too, so it is skipped here and keeps its own drag switch.
    for (TouchItem* item : gameObject()->GetComponentsInChildren<TouchItem>())
        if (item != this) item->SetCanDrag(canDrag);
}

// Only the direct parent's name counts. After a SetParent the answer changes at once, so code that
// needs the old answer has to ask first.
bool CharacterBase::InBanShi() const {
    Transform* p = transform()->parent();
    return p && p->gameObject()->name() == kRowName;
}

BanShi* CharacterBase::Tray() const {
    // A tray above the character in the hierarchy is preferred; the live one serves when the
    // character is elsewhere.
    if (BanShi* own = gameObject()->GetComponentInParent<BanShi>(true)) return own;
    return BanShi::LiveInstance();
}

FitScroll* CharacterBase::Row() const {
    if (InBanShi())
        if (auto* row = transform()->parent()->gameObject()->GetComponent<FitScroll>()) return row;
    BanShi* tray = Tray();
    return tray ? tray->GetFitScroll() : nullptr;
}

engine::Collider* CharacterBase::BanColl() {
    // Looked up again on each call until it is found, so a tray that appears after Awake is still
    // picked up.
    if (!ban_Coll)
        if (BanShi* tray = Tray())
            if (Transform* ban = FindHelper::FindChild(tray->transform(), "Ban"))
                ban_Coll = ban->gameObject()->GetComponent<engine::Collider>();
    return ban_Coll.Get();
}

void CharacterBase::SetEdgeScroll(bool on) {
    if (::DragMoveCam* edge = This_DragMoveCam()) edge->canMove = on;
}

void CharacterBase::SetUiImage(bool on) {
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(on);
}

void CharacterBase::SetScrollView(bool on) {
    engine::Collider* ban = BanColl();
    if (!ban) return;
    if (Transform* view = FindHelper::FindChild(ban->transform(), "RenWu"))
        if (auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>()) scroll->SetEnabled(on);
}

// The lower-cased object name is matched against the SoundType names: an object called "Mao" asks
// for "mao". When nothing matches, found is false and the result must not be played.
SoundType CharacterBase::Voice(bool& found) const {
    std::string lower = gameObject()->name();
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    SoundType voice = SoundType::none;
    found = engine::TryParseEnum(lower, voice);
    return voice;
}

void CharacterBase::Awake() {
    Goods::Awake();
    BanColl();
    if (MyEvent* hub = MyEvent::Instance()) {
        hub->LoadSceneDone.Add(this, &CharacterBase::OnLoadSceneDone);
        hub->startLoadingScene.Add(this, &CharacterBase::OnStartLoadingScene);
        hub->GetMyData.Add(this, &CharacterBase::OnGetMyData);
    }
}

void CharacterBase::Start() {
    isInit = false;
    InitAll();
    // The authored size is captured once; the row, a landing and a container all bring the
    // character back to it.
    startScale = transform()->localScale();
    if (engine::RectData* r = transform()->rect()) endPos = r->anchoredPosition;

    engine::Ref<CharacterBase> self(this);
    const engine::Handle owner = GetHandle();
    onInVessel.AddListener({owner, "OnInVessel"}, [self](Vessel* vessel) {
        if (!self) return;
        self->scaleTween.Kill();
        // In a mini play container the character shrinks to half its authored size, and its head,
        // body and hands stop taking items until onOutVessel switches them on again.
        if (IsMiniPlayVessel(vessel)) {
            self->isInMiniPlay = true;
            self->SetMiniPlayPartsCanUse(false);
            self->scaleTween = engine::tween::Scale(self->transform(), self->startScale * 0.5f, 0.1f);
            return;
        }
        self->scaleTween = engine::tween::Scale(self->transform(), self->startScale, 0.1f);
    });
    // Raised while the container is still the character's.
    onOutVessel.AddListener({owner, "OnOutVessel"}, [self](Vessel* vessel) {
        if (self && IsMiniPlayVessel(vessel)) self->SetMiniPlayPartsCanUse(true);
    });
    for (Vessel* v : gameObject()->GetComponentsInChildren<Vessel>()) {
        // An item that arrives in a body part while the character sits in the row cannot be
        // dragged. Outside the row this listener does nothing; the one below makes an item
        // draggable again whenever it leaves.
        v->onChildAdded.AddListener({owner, "InBanshiUntouchable"}, [self](Goods* item) {
            if (!self || !item || !self->InBanShi()) return;
            item->SetCanDrag(false);
            if (BanShi* tray = self->Tray()) tray->CloseBanshi_Coro();
        });
        v->onChildRemoved.AddListener({owner, "Touchable"}, [](Goods* item) {
            if (item) item->SetCanDrag(true);
        });
    }
    MarkerTemplate();
}

engine::GameObject* CharacterBase::MarkerTemplate() {
    // A failed load is tried again on the next call. PutBackBan copes with null by building a bare
    // marker.
    if (!characterPoint) {
        characterPoint = engine::Resources::Get().LoadTemplate(MyConst::MY_ResourcesPath + kMarkerPath);
        if (!characterPoint) engine::LogError("CharacterPoint: no place-marker template; markers are made bare");
    }
    return characterPoint.Get();
}

void CharacterBase::CollectCharaVessels() {
    // The list is gathered only while it is empty, but the registration below repeats each time
    // the character is enabled.
    if (charaVessels.empty())
        for (CharaVessel* v : gameObject()->GetComponentsInChildren<CharaVessel>()) charaVessels.emplace_back(v);
    for (const auto& v : charaVessels) CharaVessel::Register(v.Get());
}

void CharacterBase::RegisterFoodColliders(bool add) {
    // Switching off has already made the hierarchy inactive: look through it all.
    for (FoodTitle* tag : gameObject()->GetComponentsInChildren<FoodTitle>(!add)) {
        auto& list = DontDestory::AllFoodTitleColl[tag->foodType];
        for (engine::Collider* c : tag->gameObject()->GetComponents<engine::Collider>()) {
            if (add) DontDestory::AddEntry(list, c);
            else DontDestory::RemoveEntry(list, c);
        }
    }
}

void CharacterBase::OnEnable() {
    CollectCharaVessels();
    RegisterFoodColliders(true);
}

void CharacterBase::OnDisable() { RegisterFoodColliders(false); }

void CharacterBase::OnDestroy() {
    characterPoint.Reset();
    TouchItem::OnDestroy();
}

void CharacterBase::MouseDown() {
    LogTap();
    KillTweens();
    ResetLimbsRotate();
    Transform* tf = transform();
    // A character in a mini play is not grown by the press, so it keeps its reduced size until the
    // drag decides.
    if (!isInMiniPlay) scaleTween = engine::tween::Scale(tf, MyConst::dragScale, 0.1f);
    rotateTween = engine::tween::Rotate(tf, {0, 0, 0}, 0.2f);
    const bool inRow = InBanShi();
    if (inRow) {
        if (BanShi* tray = Tray()) tray->CloseBanshi_Coro();
        SetScrollView(true);
    } else if (canMove) {
        // A character in a location is lifted to the drag parent on the press itself. One in the
        // row stays seated until OnTouchDrag sees it pulled up far enough.
        if (Transform* drag = DragParent()) tf->SetParent(drag, true);
        SetWorldZ(tf, DragZ());
    }
    // Gives the first SwingLimbs call its starting point; a stale value would throw the limbs to
    // their limits.
    last_V3 = Vector2(tf->position());
    if (canMove || inRow) {
        SetThisSortingOrder(MyConst::DragAddSorting);
        ChangeFace(CharacterFace::kaixin);
    }
}

void CharacterBase::OnTouchDrag() {
    const bool inRow = InBanShi();
    // Leaving the row takes two calls. The one in which the finger has risen far enough only sets
    // canMove; the next finds the character still in the row with canMove set and takes it out
    // through LeaveRowByFinger.
    if (inRow && !canMove) {
        // A hair under a whole unit still counts, so a finger raised exactly 1.0 is out.
        if (touchPos_W.y - startTouchPos_W.y < kPullOutRise - 1e-4f) return;
        canMove = true;
        SetEdgeScroll(true);
    } else if (inRow) {
        LeaveRowByFinger();
    }
    Transform* tf = transform();
    if (canMove) {
        // The swing follows the distance covered since the last call, so last_V3 is updated below
        // even when nothing may move.
        SwingLimbs(Vector2(tf->position()) - last_V3);
        DecInMiniPlay();
    }
    last_V3 = Vector2(tf->position());
}

void CharacterBase::LeaveRowByFinger() {
    ignoreUI = false;
    bool found = false;
    SoundType voice = Voice(found);
    if (AudioManager* audio = AudioManager::Instance()) {
        // The old voice is stopped only while its source item still carries this voice's name, so
        // another sound that has taken over the item is not cut off.
        if (nameSourceItem && found && nameSourceItem->audioname == engine::EnumName(voice)) audio->StopSound(nameSourceItem);
        if (found) nameSourceItem = engine::Ref<AudioSourceItem>(audio->PlaySound(voice));
    }
    ShowBanshiChair(false);
    // Fetched before the reparenting below: after that InBanShi is false, and Row could only fall
    // back on the tray lookup.
    FitScroll* row = Row();
    Transform* tf = transform();
    if (Transform* drag = DragParent()) tf->SetParent(drag, true);
    SetChildCanDrag(true);
    KillTweens();
    ResetLimbsRotate();
    if (row) row->RemoveCharacter(this);
    SetScrollView(false);
    // Set after the move to the drag parent, which keeps the world position and with it the row's
    // depth.
    SetWorldZ(tf, DragZ());
    SetUiImage(false);
}

// Decides afresh on each drag step whether the character is over a mini play range. The flag is
// cleared first, so it stays false when there is no ScenePlayItem or when all its ranges are
// empty; in those cases the scale is left alone too.
void CharacterBase::DecInMiniPlay() {
    isInMiniPlay = false;
    ScenePlayItem* set = ScenePlayItem::Instance();
    if (!set) return;
    const auto& ranges = set->Ranges();
    if (std::all_of(ranges.begin(), ranges.end(), [](const auto& r) { return r.empty(); })) return;
    // A set scale, not a tween: the press's growth would overwrite it.
    scaleTween.Kill();
    if (set->RangeAt(Vector2(transform()->position())) >= 0) {
        transform()->SetLocalScale(Vector3(1, 1, 1) * (0.5f * MyConst::dragScale));
        isInMiniPlay = true;
    } else {
        transform()->SetLocalScale(Vector3(1, 1, 1) * MyConst::dragScale);
    }
}

void CharacterBase::SetMiniPlayPartsCanUse(bool canUse) {
    auto& dic = ChildCharaVesselDic();
    auto first = [&dic](_MyTitleEnum kind) -> CharaVessel* {
        auto it = dic.find(kind);
        return it == dic.end() || it->second.empty() ? nullptr : it->second.front().Get();
    };
    // Only the first head and the first body are switched, but both hands have to follow, so the
    // hands get a loop of their own.
    for (_MyTitleEnum kind : {_MyTitleEnum::characters_Tou, _MyTitleEnum::characters_body})
        if (CharaVessel* v = first(kind)) v->SetVesselCanUse(canUse);
    if (auto it = dic.find(_MyTitleEnum::characters_hand); it != dic.end())
        for (const auto& hand : it->second)
            if (hand) hand->SetVesselCanUse(canUse);
}

void CharacterBase::MouseUp() {
    KillTweens();
    ResetLimbsRotate();
    TouchFrame* touches = TouchFrame::LiveInstance();
    // The row scrolls again only when no finger is left, so lifting one finger does not free it
    // under another. Without a live TouchFrame it is switched on at once.
    if (!touches || touches->fingerCount <= 0) SetScrollView(true);
    const bool inRow = InBanShi();
    Transform* tf = transform();
    if (canMove || inRow) {
        ResetLimbsRotate();
        SetThisSortingOrder(0);
        if (!isInMiniPlay) scaleTween = engine::tween::Scale(tf, 1.0f, 0.1f);
        ChangeFace(CharacterFace::moren);
    }
    // A press in the row that never rose far enough ends here, still seated and without a drop.
    if (!canMove) return;
    engine::Collider* ban = BanColl();
    engine::Collider* box = This_Coll();
    if (ban && box && ban->gameObject()->activeInHierarchy()) {
        engine::Bounds a = ban->bounds(), b = box->bounds();
        // The dragged character sits at the drag depth, so both centres are flattened to z = 0 and
        // the boxes compared in x and y alone.
        a.center.z = b.center.z = 0;
        if (a.Intersects(b)) {
            if (BanShi* tray = Tray()) tray->CloseBanshi_Coro();
            if (!inRow) {
                SetChildCanDrag(false);
                ignoreUI = true;
                PutInBanShi();
            }
            return;
        }
    }
    MyGlobal* g = MyGlobal::Instance();
    // The character returns to the location before HitVessel runs, so it does not stay under the
    // drag parent if no container takes it.
    if (Transform* root = g ? g->ActiveScene_Tf() : nullptr) tf->SetParent(root, true);
    HitVessel();
}

void CharacterBase::DropInGroundLine(Vector2 rayOrigin) {
    scaleTween.Kill();
    scaleTween = engine::tween::Scale(transform(), startScale, 0.1f);
    Goods::DropInGroundLine(rayOrigin);
}

// Seats the character in the row at the place its x position calls for. It is reparented first,
// then compared with its neighbours, given a sibling index and a slot, and handed to the row last,
// when both are settled. Without a row it logs an error and changes nothing.
void CharacterBase::PutInBanShi() {
    FitScroll* row = Row();
    if (!row) {
        engine::LogError("Character " + gameObject()->name() + ": no tray row to go back to");
        return;
    }
    BanShi* tray = Tray();
    const float s = tray ? tray->characterSpacingInBanshi : 0.1f;
    const bool widthsCount = tray ? tray->isSizeDeltaDis : true;
    ignoreUI = true;
    canMove = false;
    SetEdgeScroll(false);
    ShowBanshiChair(true);
    Transform* tf = transform();
    Transform* rowTf = row->transform();
    // SetParent keeps the world rotation. Zeroing afterwards lines the character up with the row;
    // zeroing before keeps the rotation that its old parent gives it.
    if (ZeroRotationBeforeRow()) tf->SetLocalRotation(engine::Quaternion::Identity());
    tf->SetParent(rowTf, true);
    if (!ZeroRotationBeforeRow()) tf->SetLocalRotation(engine::Quaternion::Identity());
    tf->SetLocalScale(startScale);
    // The count already includes the character, which SetParent has put last; below 2 it is alone
    // and takes the row's origin.
    const int n = rowTf->childCount();
    if (n < 2) {
        tf->SetLocalPosition({0, 0, 0});
        endPos = tf->rect() ? Vector2(tf->localPosition()) - engine::RectTransform::AnchorReference(tf) : Vector2{};
    } else {
        const float x = tf->position().x;
        // The character itself is at n - 1, so n - 2 is the last of the others.
        Transform* last = rowTf->GetChild(n - 2);
        if (x > last->position().x) {
            Vector2 slot = SlotOf(last);
            // The slot lies half a neighbour's width plus the spacing beyond it: with the last
            // slot at 3, a width of 1 and s = 0.1 the new slot is 3.6. With widths not counted it
            // would be 3.1.
            endPos = {slot.x + LayoutWidth(last, widthsCount) / 2 + s, slot.y};
        } else {
            // Finds the first neighbour at or to the right of x and goes in before it. Since x is
            // not beyond the last neighbour, one is found. For a neighbour at 3 with width 1 and s
            // = 0.1 the slot is 2.4.
            for (int i = 0; i < n - 1; ++i) {
                Transform* child = rowTf->GetChild(i);
                if (child->position().x < x) continue;
                Vector2 slot = SlotOf(child);
                tf->SetSiblingIndex(i);
                endPos = {slot.x - LayoutWidth(child, widthsCount) / 2 - s, slot.y};
                break;
            }
        }
    }
    SetAnchored(tf, endPos);
    SetUiImage(true);
    row->AddCharacter(this);
}

// Call this before reparenting the character: InBanShi decides whether the row is told, and once
// the parent has changed the row would keep its entry.
void CharacterBase::LeaveRowForScene() {
    ShowBanshiChair(false);
    canMove = true;
    SetEdgeScroll(true);
    KillTweens();
    if (InBanShi())
        if (FitScroll* row = Row()) row->RemoveCharacter(this);
}

void CharacterBase::PutInScene(Vector3 targetPosW, Vessel* parentVessel) {
    LeaveRowForScene();
    Transform* tf = transform();
    // Without a parent the scale set next is the world scale as well.
    tf->SetParent(nullptr, true);
    tf->SetLocalScale({1, 1, 1});
    SetChildCanDrag(true);
    ignoreUI = false;
    SetUiImage(false);
    tf->SetPosition(targetPosW);
    // A given container takes the character directly; otherwise HitVessel handles it like a drop
    // at this point.
    if (parentVessel) parentVessel->InVessel(this);
    else HitVessel();
}

void CharacterBase::DropDown_Force() {
    if (TouchFrame* touches = TouchFrame::LiveInstance()) touches->RemoveTouchItem_Up(this);
}

void CharacterBase::RecordPose(CharacterPoint& point) { point.body_Rotate = transform()->localRotation(); }

void CharacterBase::ApplyPose(const CharacterPoint& point) { transform()->SetLocalRotation(point.body_Rotate); }

// Sends the character from the location to the row and leaves a marker with what PutBackScene
// needs: parent, position, rotation, scale, sorting order, container, face, pose and the switches
// of its parts. Each value has to be read before the step that resets it.
void CharacterBase::PutBackBan() {
    Transform* tf = transform();
    // The hook is looked up while the character is still under its container; from the row the
    // search would climb other parents.
    if (ICharaVessel_LoadScene* hook = FindLoadSceneHook(tf)) hook->BackBan(this);
    OnPutBackBanStart();
    SetCanDrag(true);
    KillTweens();
    ResetLimbsRotate();

    MyGlobal* g = MyGlobal::Instance();
    engine::GameObject* markerObj = nullptr;
    if (engine::GameObject* tmpl = MarkerTemplate())
        markerObj = engine::object::Instantiate(tmpl, tf->position(), engine::Quaternion::Identity(), tf->parent());
    else {
        markerObj = engine::Engine::Current().CreateObject(kMarkerPath, tf->parent());
        markerObj->transform()->SetPosition(tf->position());
    }
    CharacterPoint* point = markerObj->GetComponent<CharacterPoint>();
    if (!point) point = markerObj->AddComponent<CharacterPoint>();
    if (g) g->characterPoints[g->ActiveScene_Enum].emplace_back(point);

    point->characterName = gameObject()->name();
    point->sortingOrder = ThisSortingOrder();
    SetThisSortingOrder(0);
    // The container passes to the marker and the character lets go of it. itemCount is not lowered
    // here, so the place stays counted while the character is away.
    point->parentVessel = parentVessel;
    parentVessel = nullptr;
    wasInVessels.clear();
    markerObj->transform()->SetLocalRotation(tf->localRotation());
    markerObj->transform()->SetLocalScale(tf->localScale());
    // Recorded before the change to moren below, or moren would be what is remembered.
    RecordFace(*point);
    ChangeFace(CharacterFace::moren);
    point->charaVesselCanUse.clear();
    // The switches are saved before the call that turns them all on, so a part switched off in the
    // location is off again on return.
    for (const auto& v : charaVessels)
        if (v) point->charaVesselCanUse.emplace_back(v, v->canHitVessel);
    SetBodyVesselCanUse(true);
    // After the switch-on: a hand switched on makes its item touchable again.
    SetChildCanDrag(false);
    // Taken before PutInBanShi, which zeroes the body's rotation.
    RecordPose(*point);
    PutInBanShi();
}

// The reverse of PutBackBan: puts the character where the marker stands, restores what was
// recorded and destroys the marker.
void CharacterBase::PutBackScene(CharacterPoint* point) {
    if (!point) return;
    // An empty name keeps the marker from matching this character again in the time before it is
    // destroyed.
    point->characterName.clear();
    if (MyGlobal* g = MyGlobal::Instance()) {
        auto& list = g->characterPoints[g->ActiveScene_Enum];
        std::erase_if(list, [point](const engine::Ref<CharacterPoint>& r) { return !r || r.Get() == point; });
    }
    // Comes before the SetParent below, since it tells the row only while the character is still
    // in it.
    LeaveRowForScene();

    Transform* tf = transform();
    Transform* marker = point->transform();
    tf->SetParent(marker->parent(), true);
    tf->SetPosition(marker->position());
    tf->SetLocalRotation(marker->localRotation());
    tf->SetLocalScale(marker->localScale());
    // Set directly instead of through InVessel, because PutBackBan left the container's count as
    // it was; a put-in here would count the character twice.
    parentVessel = point->parentVessel;
    if (Vessel* v = parentVessel.Get())
        for (engine::Collider2D* c : v->gameObject()->GetComponents<engine::Collider2D>()) wasInVessels.emplace_back(c);
    SetThisSortingOrder(point->sortingOrder);
    ApplyFace(*point);
    SetChildCanDrag(true);
    ignoreUI = false;
    for (const auto& v : charaVessels) {
        if (!v) continue;
        // A part with no entry in the marker is switched on.
        bool on = true;
        for (const auto& [rec, canUse] : point->charaVesselCanUse)
            if (rec.Get() == v.Get()) on = canUse;
        v->SetVesselCanUse(on);
    }
    point->charaVesselCanUse.clear();
    ApplyPose(*point);
    if (ICharaVessel_LoadScene* hook = FindLoadSceneHook(marker)) hook->BackScene(this);
    SetUiImage(false);
    engine::object::Destroy(point->gameObject());
}

void CharacterBase::OnGetMyData() {
    // A character already in the row has no place in the location to remember.
    if (!InBanShi()) PutBackBan();
}

// When a location has loaded, a character on its way through a door goes to ArriveThroughDoor; any
// other looks for a marker that carries its object name and stays where it is if there is none.
void CharacterBase::OnLoadSceneDone(SceneNameType scene) {
    if (isThroughDoor) {
        ArriveThroughDoor(scene);
        return;
    }
    MyGlobal* g = MyGlobal::Instance();
    if (!g) return;
    const std::string& name = gameObject()->name();
    for (const auto& ref : g->characterPoints[scene])
        if (CharacterPoint* p = ref.Get(); p && p->characterName == name) {
            PutBackScene(p);
            // PutBackScene erases from the list this loop walks, so going on would use invalid
            // iterators. Only the first matching marker is used.
            return;
        }
}

void CharacterBase::ArriveThroughDoor(SceneNameType scene) {
    // Cleared before any early return, so the next load is treated as an ordinary one.
    isThroughDoor = false;
    MyGlobal* g = MyGlobal::Instance();
    if (!g) return;
    // The old places here are used up whether or not the character comes out,
    // and leave nothing behind that a container would still count.
    auto& list = g->characterPoints[scene];
    const std::string& name = gameObject()->name();
    std::erase_if(list, [&name](const engine::Ref<CharacterPoint>& r) {
        CharacterPoint* p = r.Get();
        // Entries whose marker no longer exists are dropped along the way; markers of other
        // characters stay.
        if (!p) return true;
        if (p->characterName != name) return false;
        p->characterName.clear();
        if (Transform* parent = p->transform()->parent())
            if (Vessel* v = parent->gameObject()->GetComponent<Vessel>(); v && v->itemCount > 0) --v->itemCount;
        // Detached at once, so the container no longer has it as a child even if the destruction
        // takes effect later.
        p->transform()->SetParent(nullptr, true);
        engine::object::Destroy(p->gameObject());
        return true;
    });

    std::vector<CharacterThroughDoorPoint*> points;
    for (CharacterThroughDoorPoint* p : engine::Engine::Current().FindObjectsOfType<CharacterThroughDoorPoint>())
        if (p->isActiveAndEnabled()) points.push_back(p);
    if (points.empty()) return;
    DontDestory* root = DontDestory::Instance();
    const SceneNameType from = root ? root->lastSceneName : SceneNameType::None;
    bool left = false;
    for (CharacterThroughDoorPoint* p : points) {
        // Only points that list the location just left apply. If none does, the character stays
        // where it is.
        if (std::find(p->lastSceneName.begin(), p->lastSceneName.end(), from) == p->lastSceneName.end()) continue;
        // The move out of the row happens once, at the first matching point. The placing below
        // repeats for each match, so with two of them the later one in the list decides where the
        // character stands.
        if (!left) {
            left = true;
            LeaveRowForScene();
            SetChildCanDrag(true);
            ignoreUI = false;
            SetUiImage(false);
        }
        Transform* tf = transform();
        tf->SetParent(p->transform()->parent(), true);
        tf->SetPosition(p->transform()->position());
        tf->SetLocalScale({1, 1, 1});
        SetThisSortingOrder(p->sortingOrder);
    }
}
