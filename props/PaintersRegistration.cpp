/*
 * Declares the painters, their brush boxes and their brushes to the component registry, each
 * member under a string name. Small templates hold what several classes have in common: the
 * conversion of inherited members, the field list of the brushes, that of the boxes, and the
 * canvas readings. RegisterPainters applies them class by class, then exposes the readings for the
 * two texture painters.
 */
#include "engine/asset/Operations.h"
#include "engine/asset/Registry.h"
#include "props/MyPaint_Line.h"
#include "props/MyPainter.h"
#include "props/MyPainter_SR.h"
#include "props/Registration.h"

namespace {

// Members declared in a shared base, typed as members of the registered class.
template <class T, class V, class C>
V T::*Own(V C::*m) {
    // Taking &Paint::canDraw yields a pointer typed on the base that declares canDraw. A pointer
    // to a base member converts implicitly to one of the derived class, so the return does the
    // work and no cast is needed.
    return m;
}
template <class T, class A, class C>
auto OwnFn(void (C::*m)(A)) -> void (T::*)(A) {
    // The same conversion for methods, limited to those that take one argument and return nothing,
    // such as SetChoose(bool).
    return m;
}

template <class B>
void BrushFields(engine::TypeBuilder<B>& t) {
    // These members are declared in the PaintBrush template, not in the brush itself, hence Own
    // and OwnFn throughout. B is named explicitly because it can't be deduced from a base member's
    // pointer.
    t.Field("myPainter", Own<B>(&B::myPainter))
        .Field("brushSize", Own<B>(&B::brushSize))
        .Field("color", Own<B>(&B::color))
        .Field("startLocalPos", Own<B>(&B::startLocalPos))
        .Field("isChoosed", Own<B>(&B::isChoosed))
        .Method("SetChoose", OwnFn<B>(&B::SetChoose));
}

template <class B>
void BoxFields(engine::TypeBuilder<B>& t) {
    // Brushes add themselves to this list in their Start, so it also grows at run time.
    t.Field("brushes", Own<B>(&B::brushes));
}

template <class P>
void CanvasReadables(engine::OperationBuilder<P>& ops) {
    // Both readings are taken afresh at each call. Before a canvas exists, uploads reads 0 instead
    // of touching a null MyTex.
    ops.ReadableFn("paintedTexels", [](P& p) { return p.PaintedTexels(); })
        .ReadableFn("uploads", [](P& p) { return p.MyTex ? p.MyTex->applyCount() : 0; });
}

}  // namespace

void RegisterPainters() {
    using engine::RegisterComponent;
    // Members that Paint declares itself are passed directly; those inherited from TexturePainter
    // go through Own or OwnFn. A field moved between the two classes needs its line here changed
    // to match.
    RegisterComponent<Paint>("Paint")
        .Field("canDraw", Own<Paint>(&Paint::canDraw))
        .Field("uiTex", &Paint::uiTex)
        .Field("MyTex", Own<Paint>(&Paint::MyTex))
        .Field("mWidth", &Paint::mWidth)
        .Field("mHeight", &Paint::mHeight)
        .Field("brushSize", &Paint::brushSize)
        .Field("_brushLerpSize", Own<Paint>(&Paint::_brushLerpSize))
        .Field("choosedColor", Own<Paint>(&Paint::choosedColor))
        .Field("sourceItem", Own<Paint>(&Paint::sourceItem))
        .Field("lastPos", Own<Paint>(&Paint::lastPos))
        .Method("CheckPoint", OwnFn<Paint>(&Paint::CheckPoint));
    // Here mWidth, mHeight and brushSize are floats in world units, whereas Paint has ints in
    // texels under the same names.
    RegisterComponent<Paint_SR>("Paint_SR")
        .Field("canDraw", Own<Paint_SR>(&Paint_SR::canDraw))
        .Field("SR", &Paint_SR::SR)
        .Field("MyTex", Own<Paint_SR>(&Paint_SR::MyTex))
        .Field("spr", &Paint_SR::spr)
        .Field("mWidth", &Paint_SR::mWidth)
        .Field("mHeight", &Paint_SR::mHeight)
        .Field("brushSize", &Paint_SR::brushSize)
        .Field("_brushLerpSize", Own<Paint_SR>(&Paint_SR::_brushLerpSize))
        .Field("choosedColor", Own<Paint_SR>(&Paint_SR::choosedColor))
        .Field("sourceItem", Own<Paint_SR>(&Paint_SR::sourceItem))
        .Field("lastPos", Own<Paint_SR>(&Paint_SR::lastPos))
        .Method("CheckPoint", OwnFn<Paint_SR>(&Paint_SR::CheckPoint));
    // This painter doesn't derive from TexturePainter and declares all the listed members itself,
    // so none needs Own.
    RegisterComponent<Paint_LineRenderer>("Paint_LineRenderer")
        .Field("canDraw", &Paint_LineRenderer::canDraw)
        .Field("brushSize", &Paint_LineRenderer::brushSize)
        .Field("choosedColor", &Paint_LineRenderer::choosedColor)
        .Field("paintPos", &Paint_LineRenderer::paintPos)
        .Field("ren", &Paint_LineRenderer::ren)
        .Field("lastPos", &Paint_LineRenderer::lastPos)
        .Field("material", &Paint_LineRenderer::material)
        .Field("sounds", &Paint_LineRenderer::sounds)
        .Field("thisColl", &Paint_LineRenderer::thisColl)
        .Field("sortingOrder", &Paint_LineRenderer::sortingOrder)
        .Field("sourceItem", &Paint_LineRenderer::sourceItem)
        .Method("CreateANewLine", &Paint_LineRenderer::CreateANewLine)
        .Method("CleanAllLine", &Paint_LineRenderer::CleanAllLine);

    // BoxFields takes the builder by non-const reference, so each builder is kept in a local
    // variable first.
    auto myPainter = RegisterComponent<MyPainter>("MyPainter");
    BoxFields(myPainter);
    auto myPainterSR = RegisterComponent<MyPainter_SR>("MyPainter_SR");
    BoxFields(myPainterSR);
    auto myPaintLine = RegisterComponent<MyPaint_Line>("MyPaint_Line");
    BoxFields(myPaintLine);

    auto brush = RegisterComponent<Brush>("Brush");
    BrushFields(brush);
    auto brushSR = RegisterComponent<Brush_SR>("Brush_SR");
    BrushFields(brushSR);
    // Added outside BrushFields because the other two brushes register no OnClick here.
    brushSR.Method("OnClick", &Brush_SR::OnClick);
    auto brushLine = RegisterComponent<Brush_Line>("Brush_Line");
    BrushFields(brushLine);

    // What a session can read of a texture painter's canvas.
    auto canvasPaint = engine::ExposeOperations<Paint>("Paint");
    // Not applied to Paint_LineRenderer, which has no MyTex to read.
    CanvasReadables(canvasPaint);
    auto spritePaint = engine::ExposeOperations<Paint_SR>("Paint_SR");
    CanvasReadables(spritePaint);
}
