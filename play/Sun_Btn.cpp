/*
 * Turns a click into onClickSun unless a ray going down from the click point meets wallcoll2D
 * anywhere along its way; without a wall set, nothing blocks it.
 */
#include "play/Sun_Btn.h"

#include "engine/physics/Physics.h"

void Sun_Btn::Start() { OnMouseClick.Add(this, &Sun_Btn::OnClick); }

void Sun_Btn::OnClick() {
    const std::vector<engine::RaycastHit2D> hits =
        engine::Physics2D::RaycastAll({clickPos_W.x, clickPos_W.y}, {0, -1});
    for (const engine::RaycastHit2D& hit : hits)
        if (wallcoll2D && hit.collider.Get() == wallcoll2D.Get()) return;
    if (!onClickSun.empty()) onClickSun.Raise();
}
