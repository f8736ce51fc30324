// Props that stop camera panning while held give it back through the camera's
// own rule: only a location with "Left" pans again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "play/MoveCam.h"
#include "props/DR_Paint_LineRenderer.h"
#include "props/Demo1.h"
#include "props/DragRotate.h"
#include "props/DragRotate_Balance.h"
#include "tests/play/TouchWorld.h"
#include "tests/props/MouseFrames.h"

using engine::TouchPhase;

namespace {

using PanningAfterPropsTest = TouchWorld;

// Each kind of prop is held, dragged and let go in a place without bounds and in one with them.
// The release must restore panning by the location's rule, not just set it to true.
TEST_F(PanningAfterPropsTest, ReleasingAPropPansAgainOnlyWhereTheLocationHasBounds) {
    struct Kind {
        const char* name;
        std::function<void(engine::GameObject*)> add;
    } kinds[] = {
        {"rotator", [](engine::GameObject* o) { o->AddComponent<DragRotate>(); }},
        {"balance", [](engine::GameObject* o) { o->AddComponent<DragRotate_Balance>()->rotateTf = o; }},
        {"wall", [](engine::GameObject* o) {
             Demo1* d = o->AddComponent<Demo1>();
             // The painter is handed the Demo1 on the same object, so that one has to be added
             // first.
             o->AddComponent<DR_Paint_LineRenderer>()->recognize = d;
         }},
    };
    struct Where {
        SceneNameType location;
        bool pans;
    } wheres[] = {{SceneNameType::ElvesHole, false}, {SceneNameType::Dungeon, true}};
    for (const Where& w : wheres) {
        EnterAndStep(w.location);
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + " in " + std::string(engine::EnumName(w.location)));
            engine::GameObject* o = Obj(k.name, LocRoot()->gameObject());
            // The prop sits under the camera's centre, so the press at Px(0, 0) lands on it
            // wherever the camera starts.
            o->transform()->SetPosition({CamPos().x, CamPos().y, 0});
            o->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
            k.add(o);
            Frame();
            const engine::Vector2 on = Px(0, 0);
            MouseFrame(e, on, true);
            EXPECT_FALSE(MoveCam::Instance()->canUse) << "off while held";
            MouseFrame(e, {on.x + 30, on.y + 30}, true);
            MouseFrame(e, {on.x + 30, on.y + 30}, false);
            EXPECT_EQ(MoveCam::Instance()->canUse, w.pans);
            // With the prop switched off, neither the pan below nor the next kind's press can
            // touch it.
            o->SetActive(false);

            // A pan on empty space.
            const float before = CamPos().x;
            // Finger 1 makes the pan, since the mouse follows finger 0 and was last set by
            // MouseFrame. It travels two units, from x = 3 to x = 1.
            Touch(1, TouchPhase::Began, Px(3, 3));
            for (int i = 1; i <= 5; ++i) Touch(1, TouchPhase::Moved, Px(3 - 0.4f * i, 3));
            Touch(1, TouchPhase::Ended, Px(1, 3));
            // Gives the camera a second to carry out any movement before its position is compared.
            e.StepSeconds(1);
            if (w.pans) EXPECT_NE(CamPos().x, before);
            else EXPECT_EQ(CamPos().x, before) << "the camera does not move";
        }
    }
}

}  // namespace
