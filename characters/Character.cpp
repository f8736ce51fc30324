/*
 * Drives a figure's visible parts: limbs, head animation and clothes hooks. Start finds the parts
 * by child name, and later methods skip the ones that are missing. Faces go through ChangeFace,
 * which for moren schedules a replay that calls ChangeFace again. Each limb has one tween,
 * replaced at every turn, and an arm whose hand holds an item is left out of resets and swings.
 * The pose and face methods copy the figure's state to and from a CharacterPoint.
 */
#include "characters/Character.h"

#include <algorithm>
#include <map>

#include "characters/BanShi.h"
#include "characters/CharacterPoint.h"
#include "characters/clothes/ClothesData.h"
#include "characters/clothes/ClothesLook.h"
#include "characters/clothes/SetClothes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/DontDestory.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "play/CharaVessel.h"
#include "play/MyGlobal.h"
#include "services/MyFlurry.h"

using engine::Transform;

namespace {

constexpr const char* kTapEvent = "人物点击_";

void TurnTo(engine::Tween& tween, engine::GameObject* limb, float z, float duration) {
    if (!limb) return;
    // The running turn is killed before its handle is overwritten; otherwise two tweens would pull
    // one limb to different angles.
    tween.Kill();
    tween = engine::tween::LocalRotate(limb->transform(), {0, 0, z}, duration);
}

engine::GameObject* Child(Transform* tf, const char* name) {
    Transform* c = tf->Find(name);
    return c ? c->gameObject() : nullptr;
}

}  // namespace

std::string Character::DisplayName(const std::string& objectName) {
    static const std::map<std::string, std::string> names = {
        {"Shizi", "狮子"},   {"Zhu", "猪"},     {"Mao", "猫"},     {"Qie", "企鹅"},   {"Xiongmao", "熊猫"},
        {"Lu", "鹿"},        {"Niao", "鸟"},    {"Banma", "斑马"}, {"Niu", "牛"},     {"Hema", "河马"},
        {"Houzi", "猴子"},   {"Kaola", "考拉"}, {"Songshu", "松鼠"}, {"Gou", "狗"},   {"Bianfu", "蝙蝠"},
        {"Yang", "羊"},      {"Tuzi", "兔子"},  {"Lang", "狼"},    {"Huli", "狐狸"},  {"Baozi", "豹子"}};
    auto it = names.find(objectName);
    return it == names.end() ? std::string() : it->second;
}

void Character::Start() {
    CharacterBase::Start();
    Transform* tf = transform();
    if (engine::GameObject* l = Child(tf, "LArm")) {
        lArm_Tf = l;
        lArm_Hand = l->GetComponent<CharaHandVessel>();
    }
    if (engine::GameObject* r = Child(tf, "RArm")) {
        rArm_Tf = r;
        rArm_Hand = r->GetComponent<CharaHandVessel>();
    }
    LLeg_Tf = Child(tf, "LLeg");
    RLeg_Tf = Child(tf, "RLeg");
    if (engine::GameObject* head = Child(tf, "Head")) skeletonAni = head->GetComponentInChildren<engine::SkeletonComponent>(true);
    if (!skeletonAni) engine::LogWarning("Character " + gameObject()->name() + ": no skeletal head; faces do not show");
    banshiChair = Child(tf, "Sit_Banshi");
    BindClothes();
    ChangeFace(CharacterFace::moren);
}

void Character::BindClothes() {
    setClothes = GetComponent<SetClothes>();
    SetClothes* holder = setClothes.Get();
    if (!holder) return;
    Transform* tf = transform();
    holder->canUse = clothesCanUse;
    if (engine::GameObject* point = Child(tf, "Body/HitBodyPoint")) holder->forHitPoint = point;
    engine::GameObject* body = Child(tf, "Body/CBody");
    auto* bodySr = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The sprite already on the body names the starting outfit; with no body sprite the name is
    // empty.
    holder->clothesName = bodySr && bodySr->sprite() ? ClothesTable::OutfitName(bodySr->sprite()->name) : std::string();
    // The hooks are stored in the clothes holder, so they capture a Ref and do nothing once the
    // character is gone.
    engine::Ref<Character> self(this);
    holder->undressClothes = [self] {
        if (self) ClothesLook::Undress(self->transform());
    };
    holder->changeClothes = [self](const std::string& name) {
        if (!self || !self->setClothes) return;
        SetClothes& worn = *self->setClothes;
        // When Dress returns false, clothesType keeps its old value and no effect shows. On
        // success the new kind decides through WearsDress whether the legs may move.
        if (!ClothesLook::Dress(self->transform(), worn, name)) return;
        self->clothesType = std::string(engine::EnumName(worn.clothesType));
        MyGlobal* global = MyGlobal::Instance();
        engine::GameObject* effect = global ? global->ChangeClothes_Effect() : nullptr;
        if (GameObjectPool* pool = GameObjectPool::Instance(); pool && effect)
            pool->CreateObject(effect, self->transform()->position(), self->transform());
    };
}

void Character::SetClothesCanUse(bool canUse) {
    clothesCanUse = canUse;
    if (setClothes) setClothes->canUse = canUse;
}

void Character::OnDestroy() {
    // The replay runs on the persistent host, so it would not end with this object by itself.
    CoroutineUtils::StopCorounine_z(idleReplay_);
    CharacterBase::OnDestroy();
}

// Returns the length of the face's animation, or 0 when faces are locked or there is no valid
// head. It also stops a pending timed face, so a direct change cancels the rest of a
// ChangeFaceAMinites sequence.
float Character::ChangeFace(CharacterFace face) {
    if (!canChangeFace) return 0;
    if (changeFace_Coro) StopCoroutine(changeFace_Coro);
    engine::SkeletonComponent* head = skeletonAni.Get();
    if (!head || !head->valid()) return 0;
    const std::string name(engine::EnumName(face));
    // moren plays once and is replayed after a pause; the other faces loop until something
    // replaces them.
    if (face == CharacterFace::moren) {
        head->state().SetAnimation(0, name, false);
        ScheduleIdleReplay();
    } else {
        head->state().SetAnimation(0, name, true);
    }
    return head->AnimationDuration(name);
}

void Character::ScheduleIdleReplay() {
    // The earlier replay is dropped first, so at most one is pending however often moren is set.
    CoroutineUtils::StopCorounine_z(idleReplay_);
    engine::Ref<Character> self(this);
    CallBack<> replay = [self] {
        if (!self) return;
        // This replay has run; the next one is scheduled afresh.
        self->idleReplay_ = engine::Coroutine();
        // A replay that falls due during another face does nothing and schedules no successor; the
        // cycle starts again with the next change to moren.
        if (self->skeletonAni && self->skeletonAni->animationName() == engine::EnumName(CharacterFace::moren))
            self->ChangeFace(CharacterFace::moren);
    };
    // The 3 to 7 second pause counts from the start of the animation, not from its end.
    idleReplay_ = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(replay, engine::Random::Range(3.0f, 7.0f)));
}

CharacterFace Character::GetNowFace() {
    CharacterFace face = CharacterFace::moren;
    if (skeletonAni && !engine::TryParseEnum(skeletonAni->animationName(), face)) face = CharacterFace::moren;
    return face;
}

// A missing hand counts as empty, so its arm stays free to turn.
bool Character::Holding(const engine::Ref<CharaHandVessel>& hand) { return hand && hand->itemCount > 0; }

void Character::ResetArmRotate() {
    if (!Holding(lArm_Hand)) TurnTo(lArm_Tween, lArm_Tf.Get(), 0, 0.5f);
    if (!Holding(rArm_Hand)) TurnTo(rArm_Tween, rArm_Tf.Get(), 0, 0.5f);
}

void Character::ResetLimbsRotate() {
    ResetArmRotate();
    TurnTo(LLeg_Tween, LLeg_Tf.Get(), 0, 0.5f);
    TurnTo(RLeg_Tween, RLeg_Tf.Get(), 0, 0.5f);
}

void Character::SitDown() {
    if (WearsDress()) return;
    TurnTo(LLeg_Tween, LLeg_Tf.Get(), -20, 0.2f);
    TurnTo(RLeg_Tween, RLeg_Tf.Get(), 20, 0.2f);
}

// Turns the movement since the last drag step into limb angles. For d = (0.1, 0.2) the left arm
// goes to 40 - 10 = 30 and the right to -40 - 10 = -50, clamped to -45; the legs go to 18 and -34.
// The arm limits mirror each other, and a dress keeps the legs still.
void Character::SwingLimbs(engine::Vector2 d) {
    if (!Holding(lArm_Hand)) TurnTo(lArm_Tween, lArm_Tf.Get(), std::clamp(200 * d.y - 100 * d.x, -90.0f, 45.0f), 0.2f);
    if (!Holding(rArm_Hand)) TurnTo(rArm_Tween, rArm_Tf.Get(), std::clamp(-200 * d.y - 100 * d.x, -45.0f, 90.0f), 0.2f);
    if (WearsDress()) return;
    TurnTo(LLeg_Tween, LLeg_Tf.Get(), std::clamp(-80 * d.x + 130 * d.y, -80.0f, 80.0f), 0.2f);
    TurnTo(RLeg_Tween, RLeg_Tf.Get(), std::clamp(-80 * d.x - 130 * d.y, -80.0f, 80.0f), 0.2f);
}

bool Character::IsHitUI() {
    if (!InBanShi()) return ignoreUI ? false : DontDestory::IsPointerHitUI(touchPos);
    // The tray's own elements never block a character in its row.
    std::vector<engine::RaycastResult> hits;
    DontDestory::IsPointerHitUI(touchPos, hits);
    BanShi* tray = Tray();
    // Without a tray nothing is exempt, and any object hit blocks the touch.
    Transform* trayTf = tray ? tray->transform() : nullptr;
    return std::any_of(hits.begin(), hits.end(), [trayTf](const engine::RaycastResult& r) {
        engine::GameObject* o = r.gameObject.Get();
        return o && !(trayTf && (o->transform() == trayTf || o->transform()->IsChildOf(trayTf)));
    });
}

void Character::ShowBanshiChair(bool show) {
    if (banshiChair) banshiChair->SetActive(show);
}

void Character::LogTap() { MyFlurry::LogEvent(kTapEvent + DisplayName(gameObject()->name())); }

void Character::RecordPose(CharacterPoint& point) {
    CharacterBase::RecordPose(point);
    auto rot = [](const engine::Ref<engine::GameObject>& o) {
        // A missing limb is recorded as unrotated, so the marker gets a defined value for all
        // four.
        return o ? o->transform()->localRotation() : engine::Quaternion::Identity();
    };
    point.LArm_Rotate = rot(lArm_Tf);
    point.RArm_Rotate = rot(rArm_Tf);
    point.LLeg_Rotate = rot(LLeg_Tf);
    point.RLeg_Rotate = rot(RLeg_Tf);
}

void Character::ApplyPose(const CharacterPoint& point) {
    CharacterBase::ApplyPose(point);
    auto set = [](engine::Tween& tween, const engine::Ref<engine::GameObject>& o, engine::Quaternion q) {
        // A turn still running would overwrite the restored angle on its next step.
        tween.Kill();
        if (o) o->transform()->SetLocalRotation(q);
    };
    set(lArm_Tween, lArm_Tf, point.LArm_Rotate);
    set(rArm_Tween, rArm_Tf, point.RArm_Rotate);
    set(LLeg_Tween, LLeg_Tf, point.LLeg_Rotate);
    set(RLeg_Tween, RLeg_Tf, point.RLeg_Rotate);
}

void Character::RecordFace(CharacterPoint& point) { point.face = GetNowFace(); }

void Character::ApplyFace(const CharacterPoint& point) {
    // A saved huazhuang comes back as moren, while the other faces, shui included, are restored as
    // they were.
    ChangeFace(point.face == CharacterFace::huazhuang ? CharacterFace::moren : point.face);
}
