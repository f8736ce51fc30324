/*
 * Draws a button that builds a head-wear piece out of the object it sits on. Create runs the
 * checks that can fail first and only then adds the Point child, the sorting group, the collider
 * and the wear component, so a refusal leaves the object as it was. The wear component is the
 * back-hair kind when backHair refers to an object, otherwise the plain one.
 */
#include "characters/authoring/CreateTouShiEdit.h"

#include <algorithm>

#include "characters/CharaTouVessel.h"
#include "characters/TouShi_WithBackHair.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ImmediateGui.h"

namespace {

constexpr int kPieceOrder = 30;
constexpr int kBackHairOrder = -15;

}  // namespace

void CreateTouShiEdit::OnGUI() {
    if (engine::ImmediateGui::Button({10, 10, 160, 60}, "生成头饰")) Create();
}

CharaTouVessel* CreateTouShiEdit::FindHead() const {
    if (engine::Transform* up = transform()->parent())
        if (auto* head = up->gameObject()->GetComponentInParent<CharaTouVessel>(true)) return head;
    return engine::Engine::Current().FindObjectOfType<CharaTouVessel>();
}

bool CreateTouShiEdit::Create() {
    const std::string who = "CreateTouShiEdit " + gameObject()->name();
    // Keeps a repeated press from adding a second Point, collider and wear component to a piece
    // that already has them.
    if (GetComponent<TouShi>()) {
        engine::LogError(who + ": the object is head wear already");
        return false;
    }
    CharaTouVessel* head = FindHead();
    if (!head) {
        engine::LogError(who + ": no head to place the piece's point by");
        return false;
    }
    engine::Transform* at = head->transform();
    if (isGlasses) {
        // From here on `at` is the anchor: the head's origin for ordinary pieces, its GlassesPos
        // child for glasses.
        at = at->Find("GlassesPos");
        if (!at) {
            engine::LogError(who + ": the head has no GlassesPos for glasses");
            return false;
        }
    }
    engine::Transform* point = engine::Engine::Current().CreateObject("Point", transform())->transform();
    point->SetPosition(at->position());
    // The point was set in world space; reading it back locally lets only the depth be flattened.
    // A local (0.1, -0.4, 2) is stored as (0.1, -0.4, 0).
    engine::Vector3 local = point->localPosition();
    local.z = 0;
    point->SetLocalPosition(local);
    point->SetLocalScale({1, 1, 1});

    engine::GameObject* self = gameObject();
    auto* group = self->GetComponent<engine::SortingGroup>();
    if (!group) group = self->AddComponent<engine::SortingGroup>();
    group->sortingOrder = kPieceOrder;
    self->AddComponent<engine::BoxCollider>();

    TouShi* wear = nullptr;
    if (engine::GameObject* hair = backHair.Get()) {
        auto* withHair = self->AddComponent<TouShi_WithBackHair>();
        withHair->backHair = hair;
        if (auto* sr = self->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = kPieceOrder;
        // A sorting group on the hair takes precedence; the hair sprite's own order is set only
        // when there is no group.
        if (auto* hairGroup = hair->GetComponent<engine::SortingGroup>()) hairGroup->sortingOrder = kBackHairOrder;
        else if (auto* hairSr = hair->GetComponent<engine::SpriteRenderer>()) hairSr->sortingOrder = kBackHairOrder;
        wear = withHair;
    } else {
        wear = self->AddComponent<TouShi>();
    }
    wear->touShiTypes = touShiTypes;
    auto& titles = wear->hitTitles;
    // Added only when absent, so the title is not listed twice whatever the new component starts
    // with.
    if (isGlasses && std::find(titles.begin(), titles.end(), _MyTitleEnum::Glasses) == titles.end())
        titles.push_back(_MyTitleEnum::Glasses);
    // Only success reaches this line; the failing returns above keep the tool and its button.
    engine::object::Destroy(this);
    return true;
}
