/*
 * Small shared steps for the containers on a body: finding the holder, testing an item's box,
 * showing a short smile and putting on items that were placed in the scene beforehand. The
 * functions keep no state; work that finishes later holds Refs and checks them again before use.
 */
#include "characters/BodyPart.h"

#include "characters/Character.h"
#include "engine/routine/Routine.h"
#include "frame/CoroutineUtils.h"
#include "frame/MyUtil.h"
#include "play/CharaVessel.h"
#include "play/Goods.h"
#include "play/ICharaVesselPar.h"

namespace {

engine::Routine PutOnLater(engine::Ref<CharaVessel> vessel, engine::Ref<engine::GameObject> alsoUnder) {
    co_await engine::WaitForEndOfFrame();
    if (!vessel) co_return;
    std::vector<engine::Ref<Goods>> items;
    for (engine::Transform* parent : {vessel->transform(), alsoUnder ? alsoUnder->transform() : nullptr}) {
        if (!parent) continue;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* o = parent->GetChild(i)->gameObject();
            if (Goods* g = o->GetComponent<Goods>(); g && o->activeInHierarchy()) items.emplace_back(g);
        }
    }
    // The items are gathered first because PutInVessel may move them to another parent, which
    // would upset a loop over the children. Both Refs are tested each time, as putting on one item
    // may remove another or the container.
    for (const auto& g : items)
        if (g && vessel) vessel->PutInVessel(g.Get());
}

}  // namespace

namespace BodyPart {

bool PointOf(engine::Transform* item, engine::Vector3& p) {
    // Cleared first, so a caller that ignores a false result reads a zero offset.
    p = {};
    if (!item) return false;
    for (int i = 0; i < item->childCount(); ++i)
        if (engine::Transform* c = item->GetChild(i); c->gameObject()->name() == "Point") {
            p = c->localPosition();
            return true;
        }
    return false;
}

void PutOnAuthored(CharaVessel* vessel, engine::Transform* alsoUnder) {
    if (!vessel) return;
    CoroutineUtils::StartCoroutine_z(
        PutOnLater(engine::Ref<CharaVessel>(vessel), engine::Ref<engine::GameObject>(alsoUnder ? alsoUnder->gameObject() : nullptr)));
}

bool BoxCovers(Goods* item, engine::Vector3 point) {
    engine::Collider* box = item ? item->This_Coll() : nullptr;
    return box && MyUtil::Contains_IgnoreZ(box->bounds(), point);
}

engine::Transform* HolderTf(CharaVessel* vessel) {
    if (!vessel) return nullptr;
    if (Character* c = vessel->Chara()) return c->transform();
    // Climbs from the parent upwards, so the nearest ICharaVesselPar wins when several are nested.
    for (engine::Transform* t = vessel->transform()->parent(); t; t = t->parent())
        for (engine::Component* comp : t->gameObject()->GetComponents<engine::Component>())
            if (dynamic_cast<ICharaVesselPar*>(comp)) return t;
    return vessel->transform();
}

float HolderY(CharaVessel* vessel) {
    engine::Transform* t = HolderTf(vessel);
    return t ? t->position().y : 0;
}

void HappyFace(Character* chara, bool alsoSkipMakeUp) {
    if (!chara) return;
    CharacterFace now = chara->GetNowFace();
    if (now == CharacterFace::shui || (alsoSkipMakeUp && now == CharacterFace::huazhuang)) return;
    // The character may be gone by the time the smile ends, hence a Ref in the callback.
    engine::Ref<Character> ref(chara);
    chara->ChangeFaceAMinites(CharacterFace::kaixin, 1.0f, [ref] {
        if (ref) ref->ChangeFace(CharacterFace::moren);
    });
}

}  // namespace BodyPart
