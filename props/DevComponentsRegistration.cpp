/*
 * Hands seven component types from props/dev to the engine's registry in one call. A1 lists only a
 * method, DoLcokMoveY nothing but its name, and the others only fields.
 */
#include "engine/asset/Registry.h"
#include "props/Registration.h"
#include "props/dev/A1.h"
#include "props/dev/A2.h"
#include "props/dev/AnimTest.h"
#include "props/dev/DBTest.h"
#include "props/dev/DoLcokMoveY.h"
#include "props/dev/SpineDemo.h"
#include "props/dev/Test.h"

// Registers the developer components kept so their scenes load.
void RegisterDevComponents() {
    using engine::RegisterComponent;
    RegisterComponent<A1>("A1").Method("LogNonSimpleSprites", &A1::LogNonSimpleSprites);
    RegisterComponent<A2>("A2").Field("tf", &A2::tf);
    RegisterComponent<Test>("Test").Field("obj", &Test::obj);
    // The string is the registered name, so its spelling has to agree with whatever looks the
    // component up by it.
    RegisterComponent<DoLcokMoveY>("DoLcokMoveY");
    RegisterComponent<SpineDemo>("SpineDemo").Field("spinIndex", &SpineDemo::spinIndex);
    RegisterComponent<DBTest>("DBTest")
        .Field("mask", &DBTest::mask)
        .Field("dbasset", &DBTest::dbasset)
        .Field("calcMat", &DBTest::calcMat)
        .Field("dbtrans", &DBTest::dbtrans)
        .Field("MIN_UV_POS", &DBTest::MIN_UV_POS)
        .Field("MAX_UV_POS", &DBTest::MAX_UV_POS);
    RegisterComponent<AnimTest>("AnimTest").Field("UAC", &AnimTest::UAC);
}
