/*
 * Registers the components that turn, balance or create things by dragging, and the one that fits
 * left and right points. Each chain binds string names to the members of one class, with a base
 * named where the class extends another.
 */
#include "engine/asset/Registry.h"
#include "props/DragRotate.h"
#include "props/DragRotate_Balance.h"
#include "props/DragToCreateSth.h"
#include "props/FitLeftRightPoint.h"
#include "props/Registration.h"

void RegisterRotators() {
    using engine::RegisterComponent;
    RegisterComponent<DragRotate>("DragRotate")
        .Field("lastPos", &DragRotate::lastPos)
        .Field("cam", &DragRotate::cam)
        .Field("reverse", &DragRotate::reverse)
        .Field("leftRotate", &DragRotate::leftRotate)
        .Field("rightRotate", &DragRotate::rightRotate)
        .Field("OnDragRotate", &DragRotate::OnDragRotate)
        .Field("startTouchPos", &DragRotate::startTouchPos)
        .Field("touchPos", &DragRotate::touchPos);
    // Only the three members it adds are listed; the rest come with DragRotate, registered just
    // above.
    RegisterComponent<DragRotate_Balance>("DragRotate_Balance")
        .Base<DragRotate>()
        .Field("rotateTf", &DragRotate_Balance::rotateTf)
        .Field("reverseTf", &DragRotate_Balance::reverseTf)
        .Field("LastLicalEulerAngle", &DragRotate_Balance::LastLicalEulerAngle);
    // Its base TouchItem isn't registered in this function, unlike DragRotate.
    RegisterComponent<DragToCreateSth>("DragToCreateSth")
        .Base<TouchItem>()
        .Field("toCreate_Obj", &DragToCreateSth::toCreate_Obj)
        .Field("onCreateSth", &DragToCreateSth::onCreateSth);
    // Names no base, so just these two fields are declared for it.
    RegisterComponent<FitLeftRightPoint>("FitLeftRightPoint")
        .Field("camSmothDis", &FitLeftRightPoint::camSmothDis)
        .Field("isInit", &FitLeftRightPoint::isInit);
}
