/*
 * Describes four drawing components to the registry, pairing a text name with each listed member
 * pointer. RegisterWall creates no component itself, and it has to run before these types can be
 * found by name.
 */
#include "engine/asset/Registry.h"
#include "props/DR_Brush_Line.h"
#include "props/DR_MyPaint_Line.h"
#include "props/DR_Paint_LineRenderer.h"
#include "props/Demo1.h"
#include "props/Registration.h"

void RegisterWall() {
    using engine::RegisterComponent;
    using Wall = DR_Paint_LineRenderer;
    // Each string is separate from the C++ identifier beside it: renaming a member leaves the
    // registered name as it was, while editing the string changes the name that lookups must use.
    RegisterComponent<Wall>("DR_Paint_LineRenderer")
        .Field("canDraw", &Wall::canDraw)
        .Field("brushSize", &Wall::brushSize)
        .Field("choosedColor", &Wall::choosedColor)
        .Field("paintPos", &Wall::paintPos)
        .Field("ren", &Wall::ren)
        .Field("lastPos", &Wall::lastPos)
        .Field("material", &Wall::material)
        .Field("sounds", &Wall::sounds)
        .Field("thisColl", &Wall::thisColl)
        .Field("sortingOrder", &Wall::sortingOrder)
        .Field("defObj", &Wall::defObj)
        .Field("recognize", &Wall::recognize)
        .Field("nowIndex", &Wall::nowIndex)
        .Field("stuffNames", &Wall::stuffNames)
        .Field("hintSprs", &Wall::hintSprs)
        .Field("stuffs", &Wall::stuffs)
        .Field("hintSR", &Wall::hintSR)
        .Field("isUnlockWater", &Wall::isUnlockWater)
        .Field("isFin", &Wall::isFin)
        .Method("CleanAllLine", &Wall::CleanAllLine)
        .Method("CreateStuff", &Wall::CreateStuff)
        .Method("ShowHint", &Wall::ShowHint)
        .Method("CreateANewLine", &Wall::CreateANewLine);
    RegisterComponent<Demo1>("Demo1")
        .Field("strokeId", &Demo1::strokeId)
        .Method("ClearClick", &Demo1::ClearClick)
        .Method("AddStrokeId", &Demo1::AddStrokeId);
    RegisterComponent<DR_MyPaint_Line>("DR_MyPaint_Line").Field("brushes", &DR_MyPaint_Line::brushes);
    // The only one of the four that names a base here, MyCollButton; the fields and method listed
    // after it are given through DR_Brush_Line itself.
    RegisterComponent<DR_Brush_Line>("DR_Brush_Line")
        .Base<MyCollButton>()
        .Field("myPainter", &DR_Brush_Line::myPainter)
        .Field("brushSize", &DR_Brush_Line::brushSize)
        .Field("color", &DR_Brush_Line::color)
        .Field("startLocalPos", &DR_Brush_Line::startLocalPos)
        .Field("isChoosed", &DR_Brush_Line::isChoosed)
        .Method("SetChoose", &DR_Brush_Line::SetChoose);
}
