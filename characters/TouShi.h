// Head wear (a hat, glasses, an eye or face mask): a toy with a held look (its
// own sprite and picking box) and a worn look (the child "Head" and, when the
// object has one, a second collider shaped for the head). The head container
// switches it between the two through EnableColl.
#pragma once

#include <vector>

#include "characters/TouShiType.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Toys.h"

PP_ENUM(HatTypeEnum, Nothing, InTou, Hold);

class TouShi : public Toys {
public:
    // The kinds this piece occupies on a head; a piece may count as several.
    std::vector<TouShiType> touShiTypes;
    // The worn picking area: the object's second collider, none when it has one.
    engine::Ref<engine::Collider> tou_Coll;
    // The worn look, child "Head"; none until the first start step.
    engine::Ref<engine::SpriteRenderer> head_SR;
    engine::Ref<engine::SpriteRenderer> hold_SR;

    // The picking box only; canTouch stays as it is. Disabling also takes the
    // worn picking area off.
    void SetCanDrag(bool canDrag) override;
    // Takes the worn picking area and switches the colliders by whether the
    // piece lies under a head container; the looks are not known yet.
    void Awake() override;
    // Base start step, then the two looks.
    void Start() override;
    // Designer preset: no respawn, no trash; inside a character it shows the worn look.
    void Reset() override;
    // Run by the head container: true when put on, false when taken off.
    virtual void EnableColl(bool isInTou);
    // Ignored until the looks are known.
    void ChangeHatType(HatTypeEnum hatType);

protected:
    // The picking box, the first box collider.
    engine::Collider* PickBox();
};
