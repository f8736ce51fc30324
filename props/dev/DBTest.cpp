/*
 * Hands the mask's world bounds to the armatures' materials once at Start, then lets hovering move
 * a figure about. Start leaves the last live armature's object in dbtrans for OnMouseOver; a mask
 * that moves later does not update the corners.
 */
#include "props/dev/DBTest.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "play/SceneProperty.h"

void DBTest::Start() {
    engine::SpriteRenderer* m = mask.Get();
    if (!m) engine::LogWarning("DBTest " + gameObject()->name() + ": no mask to take the corners of");
    for (const engine::Ref<engine::ArmatureComponent>& ref : dbasset) {
        engine::ArmatureComponent* arm = ref.Get();
        if (!arm) continue;
        dbtrans = arm->gameObject();
        // The first material is asked for only when the list has an entry. After the loop calcMat
        // holds the last live armature's material, or null.
        calcMat = arm->atlasMaterials().empty() ? nullptr : arm->AtlasMaterial(0);
        if (!calcMat || !m) continue;
        const engine::Bounds b = m->bounds();
        const engine::Vector3 lo = b.min(), hi = b.max();
        calcMat->SetVector(kMinProperty, {lo.x, lo.y, lo.z, 0});
        calcMat->SetVector(kMaxProperty, {hi.x, hi.y, hi.z, 0});
    }
}

void DBTest::OnMouseOver() {
    engine::GameObject* target = dbtrans.Get();
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    // A tool scene may lack the game's camera provider.
    if (!cam) cam = engine::Camera::main();
    if (!target || !cam) return;
    const engine::Vector3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    target->transform()->SetPosition({p.x, p.y, 0});
}
