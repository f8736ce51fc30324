/*
 * Handles a sleeper in a bed and a quilt that opens and closes on a click. Start hooks Sleep and
 * Wake to the child events; Sleep starts a sound loop and the z particles and changes the
 * character's face, and Wake undoes this from the RnadZZ and sourceItem that Sleep left.
 * QuiltClick works apart from them, while HowDoInVessel moves the goods to their place and passes
 * them to HitSth for sorting.
 */
#include "play/Bed_Vessel.h"

#include "characters/CharacterBase.h"
#include "engine/tween/Tween.h"
#include "frame/AudioManager.h"
#include "frame/FindHelper.h"
#include "play/HitSth.h"

void Bed_Vessel::Start() {
    Vessel::Start();
    if (engine::Transform* z = FindHelper::FindChild(transform(), kZParticle)) z_Particle = z->gameObject();
    engine::Ref<Bed_Vessel> self(this);
    onChildAdded.AddListener({GetHandle(), "Sleep"}, [self](Goods* g) {
        if (self) self->Sleep(g);
    });
    onChildRemoved.AddListener({GetHandle(), "Wake"}, [self](Goods* g) {
        if (self) self->Wake(g);
    });
    if (quilt) {
        myCollButton = gameObject()->GetComponent<MyCollButton>();
        if (myCollButton) myCollButton->OnMouseClick.Add(this, &Bed_Vessel::QuiltClick);
        else engine::LogWarning("Bed_Vessel: a quilt is set but the bed has no MyCollButton");
    }
}

void Bed_Vessel::Sleep(Goods* sleeper) {
    // Kept in a field because Wake compares the channel's name with this same choice.
    RnadZZ = engine::Random::Range(0, 2) == 0 ? SoundType::zz1 : SoundType::zz2;
    if (AudioManager* audio = AudioManager::Instance()) sourceItem = audio->PlaySound(RnadZZ, true);
    if (z_Particle) z_Particle->SetActive(true);
    // A sleeper without CharacterBase still gets the sound and the particles, but no change of
    // face.
    if (auto* chara = sleeper ? sleeper->GetComponent<CharacterBase>() : nullptr) {
        chara->ChangeFace(CharacterFace::shui);
        chara->SetBodyVesselCanUse(false);
    }
}

void Bed_Vessel::Wake(Goods* sleeper) {
    // The channel may have been stopped and handed to another loop meanwhile.
    AudioSourceItem* channel = sourceItem.Get();
    if (channel && channel->audioname == engine::EnumName(RnadZZ))
        if (AudioManager* audio = AudioManager::Instance()) audio->StopSound(channel);
    sourceItem = nullptr;
    if (z_Particle) z_Particle->SetActive(false);
    if (auto* chara = sleeper ? sleeper->GetComponent<CharacterBase>() : nullptr) {
        chara->ChangeFace(CharacterFace::moren);
        chara->SetBodyVesselCanUse(true);
    }
}

void Bed_Vessel::QuiltClick() {
    // Clicks are refused until the running tween ends, so the quilt cannot turn round halfway.
    if (!quilt || (myCollButton && !myCollButton->canClick) || quiltTween.IsActive()) return;
    isOpened = !isOpened;
    if (myCollButton) myCollButton->canClick = false;
    quiltTween = engine::tween::Scale(quilt->transform(), isOpened ? openScale : engine::Vector3{1, 1, 1}, kQuiltTime);
    engine::Ref<Bed_Vessel> self(this);
    quiltTween.OnComplete([self] {
        if (self && self->myCollButton) self->myCollButton->canClick = true;
    });
}

void Bed_Vessel::HowDoInVessel(Goods* inGoods, engine::Vector3) {
    if (!inGoods) return;
    engine::Transform* tf = inGoods->transform();
    // Older tweens are stopped first, or they would pull the same transform against the new ones.
    inGoods->move_Tween.Kill();
    inGoods->rotateTween.Kill();
    engine::Transform* point = nullptr;
    // With pointCount 1 the first child is the place to lie; with 0 the bed's own origin and
    // angles serve. Other cases, also 1 without a child, return with the old tweens stopped and no
    // new ones.
    if (pointCount == 1 && transform()->childCount() > 0) point = transform()->GetChild(0);
    else if (pointCount != 0) return;
    // The point's local values become the goods' own, which fits goods parented directly to the
    // bed.
    const engine::Vector3 to = point ? point->localPosition() : engine::Vector3{0, 0, 0};
    const engine::Vector3 angles = point ? point->localEulerAngles() : transform()->localEulerAngles();
    inGoods->move_Tween = engine::tween::LocalMove(tf, to, kLandTime);
    inGoods->rotateTween = engine::tween::LocalRotate(tf, angles, kLandTime);
    if (HitSth* hit = HitSth::Instance()) hit->SortingGoods(this, (point ? point : transform())->position(), inGoods);
}

void Bed_Vessel::Reset() {
    // Makes HowDoInVessel use the bed's first child as the place.
    pointCount = 1;
    onlyInclude = true;
    Mytitle = _MyTitleEnum::justCharacter;
    maxCount = 1;
}
