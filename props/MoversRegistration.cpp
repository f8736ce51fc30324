/*
 * Describes the moving components to the registry by name, base type and members; the movement
 * itself is in the classes. The fish come in two separate families, each a mover with a range
 * type, and the two share no Base. Settings and running state such as lastPos or isInit are
 * registered in the same way, so an entry does not show which fields change during play.
 */
#include "engine/asset/Registry.h"
#include "play/Toys.h"
#include "play/TouchItem.h"
#include "props/Registration.h"
#include "props/movers/FishMove.h"
#include "props/movers/FishMoveRange.h"
#include "props/movers/KuangChe.h"
#include "props/movers/Port_FishMove.h"
#include "props/movers/Port_FishMoveRange.h"
#include "props/movers/RamdomMoveItem.h"
#include "props/movers/RandomMove.h"
#include "props/movers/SpineRandomMove.h"
#include "props/movers/SunTfMove.h"

// Registers the props that move by themselves.
void RegisterMovers() {
    using engine::RegisterComponent;
    // The range is a component of its own, which FishMove refers to through fishMoveRange.
    RegisterComponent<FishMoveRange>("FishMoveRange")
        .Field("range_Tfs", &FishMoveRange::range_Tfs)
        .Field("lRangePoint", &FishMoveRange::lRangePoint)
        .Field("rRangePoint", &FishMoveRange::rRangePoint);
    // Has Toys as its base, which Port_FishMove does not.
    RegisterComponent<FishMove>("FishMove")
        .Base<Toys>()
        .Field("fishMoveRange", &FishMove::fishMoveRange)
        .Field("swimSpeed", &FishMove::swimSpeed)
        .Field("lastTouchPos_W", &FishMove::lastTouchPos_W)
        .Field("mouseDown", &FishMove::mouseDown);
    // Lists the same three members as FishMoveRange plus range_V3s, yet has no link to it.
    RegisterComponent<Port_FishMoveRange>("Port_FishMoveRange")
        .Field("range_Tfs", &Port_FishMoveRange::range_Tfs)
        .Field("lRangePoint", &Port_FishMoveRange::lRangePoint)
        .Field("rRangePoint", &Port_FishMoveRange::rRangePoint)
        .Field("range_V3s", &Port_FishMoveRange::range_V3s);
    // No Base is given, so nothing of Toys is available through this entry; the idle settings
    // exist only in this fish.
    RegisterComponent<Port_FishMove>("Port_FishMove")
        .Field("fishMoveRange", &Port_FishMove::fishMoveRange)
        .Field("swimSpeed", &Port_FishMove::swimSpeed)
        .Field("idleMoveY", &Port_FishMove::idleMoveY)
        .Field("idleDuration", &Port_FishMove::idleDuration);
    RegisterComponent<RandomMove>("RandomMove")
        .Field("left", &RandomMove::left)
        .Field("right", &RandomMove::right)
        .Field("MoveItems", &RandomMove::MoveItems);
    // Registered by name alone, with no members to set. The spelling differs from RandomMove and
    // must be kept in lookups.
    RegisterComponent<RamdomMoveItem>("RamdomMoveItem");
    RegisterComponent<SpineRandomMove>("SpineRandomMove")
        .Field("skeletonAni", &SpineRandomMove::skeletonAni)
        .Field("left", &SpineRandomMove::left)
        .Field("right", &SpineRandomMove::right)
        .Method("OnClick", &SpineRandomMove::OnClick);
    // Builds on TouchItem, the same base that DragToCreateSth uses, so it belongs to the
    // touch-handled items.
    RegisterComponent<KuangChe>("KuangChe")
        .Base<TouchItem>()
        .Field("left_Tf", &KuangChe::left_Tf)
        .Field("right_Tf", &KuangChe::right_Tf)
        .Field("wheelRotate", &KuangChe::wheelRotate)
        .Field("freezeZ", &KuangChe::freezeZ)
        .Field("moveType", &KuangChe::moveType)
        .Field("lWheel", &KuangChe::lWheel)
        .Field("rWheel", &KuangChe::rWheel)
        .Field("lastPos", &KuangChe::lastPos)
        .Field("moveSound", &KuangChe::moveSound);
    // isInit and canMove are registered as well, so values set by name can replace the class
    // defaults before the component runs.
    RegisterComponent<SunTfMove>("SunTfMove")
        .Field("sunEndPosX", &SunTfMove::sunEndPosX)
        .Field("sunPathPoints", &SunTfMove::sunPathPoints)
        .Field("moveSpeed", &SunTfMove::moveSpeed)
        .Field("nameType", &SunTfMove::nameType)
        .Field("camStartPos_World", &SunTfMove::camStartPos_World)
        .Field("sunStartPos_World", &SunTfMove::sunStartPos_World)
        .Field("isInit", &SunTfMove::isInit)
        .Field("canMove", &SunTfMove::canMove);
}
