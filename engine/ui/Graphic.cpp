/*
 * Keeps a colour, a fading tint and a cached mesh for one UI element. Changes set the dirty flag
 * and bump a counter shared by the graphics; RebuildIfNeeded, called directly or through
 * vertices() and indices(), checks the flag and the rect size and then runs Rebuild. The tint is
 * worked out from the clock when read and doesn't dirty the mesh. OnEnable registers the graphic
 * with the UI layer, and OnDisable takes it out.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

namespace {
double FadeClock(bool unscaled) {
    if (!Engine::HasCurrent()) return 0;
    const Clock& c = Engine::Current().clock();
    return unscaled ? c.unscaledTime : c.time;
}
}  // namespace

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fade fields are overwritten, because it is computed from them. A fade begun
    // during another one thus starts at the tint shown now, without a jump.
    Color now = tintColor();
    // Both ends then have the same alpha, so the blend leaves it alone.
    if (!useAlpha) target.a = now.a;
    tintFrom_ = now;
    tintTo_ = target;
    fadeUnscaled_ = ignoreTimeScale;
    fadeStart_ = FadeClock(ignoreTimeScale);
    fadeDuration_ = duration > 0 ? duration : 0;
}

Color Graphic::tintColor() const {
    if (fadeDuration_ <= 0) return tintTo_;
    // A 0.5 second fade begun at time 10 and read at 10.2 gives t = 0.4. The zero-duration return
    // above also keeps this division valid.
    double t = (FadeClock(fadeUnscaled_) - fadeStart_) / fadeDuration_;
    if (t >= 1) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, t <= 0 ? 0.0f : static_cast<float>(t));
}

Color Graphic::drawnColor() const {
    Color t = tintColor();
    return {color_.r * t.r, color_.g * t.g, color_.b * t.b, color_.a * t.a};
}

Canvas* Graphic::canvas() const {
    for (GameObject* o = gameObject(); o; o = o->parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    ++changes_;
}

bool Graphic::needsRebuild() const {
    if (dirty_) return true;
    const Transform* t = transform();
    return t && t->rect() && RectSize(0) != builtSize_;
}

bool Graphic::LaidOutIn(std::uint64_t layoutPass) const {
    const Transform* t = transform();
    // Pass 0 stands for no layout pass, so it must not match a stored record.
    if (layoutPass == 0 || !t || !t->rect()) return false;
    const RectData::Seen& seen = t->rect()->seen;
    return seen.pass == layoutPass && seen.owner == gameObject()->Id();
}

Vector2 Graphic::RectSize(std::uint64_t layoutPass) const {
    const Transform* t = transform();
    if (LaidOutIn(layoutPass)) return t->rect()->seen.size;
    return RectTransform::Size(t);
}

bool Graphic::RebuildIfNeeded(std::uint64_t layoutPass) {
    // Code that reads vertices() while the mesh is being built gets the previous mesh instead of
    // starting a nested rebuild.
    if (building_) return false;
    const Transform* t = transform();
    if (!dirty_ && !(t && t->rect() && RectSize(layoutPass) != builtSize_)) return false;
    Rebuild();
    // A rebuild at another size than the render pass saw must be checked again there.
    if (layoutPass == 0) ++changes_;
    return true;
}

const std::vector<UIVertex>& Graphic::vertices() {
    RebuildIfNeeded();
    return mesh_;
}

const std::vector<int>& Graphic::indices() {
    RebuildIfNeeded();
    return indices_;
}

void Graphic::Rebuild() {
    building_ = true;
    VertexHelper vh;
    OnPopulateMesh(vh);
    if (gameObject()) {
        // Modifiers may change the component list, so the loop runs over references gathered
        // beforehand and skips those that have become null.
        std::vector<Ref<Component>> comps;
        for (const auto& c : gameObject()->components()) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (auto* m = dynamic_cast<IMeshModifier*>(c)) m->ModifyMesh(vh);
        }
    }
    mesh_ = vh.vertices();
    indices_ = vh.indices();
    const Transform* t = transform();
    builtSize_ = t && t->rect() ? RectTransform::Size(t) : Vector2{};
    dirty_ = false;
    building_ = false;
    ++rebuildCount_;
}

bool Graphic::Raycast(Vector2, const Camera*) const { return true; }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = transform()->rect() ? RectTransform::GetRect(transform()) : Rect{};
    // The vertices carry color_ without the tint, which is why a fade needs no rebuild. v is 1 at
    // the top edge and 0 at the bottom.
    auto v = [&](float x, float y, float u, float w) { return UIVertex{{x, y, 0}, color_, {u, w}}; };
    vh.AddQuad(v(r.xMin(), r.yMax(), 0, 1), v(r.xMax(), r.yMax(), 1, 1), v(r.xMax(), r.yMin(), 1, 0),
               v(r.xMin(), r.yMin(), 0, 0));
}

void Graphic::Awake() { transform()->EnsureRect(); }

void Graphic::OnEnable() {
    UiSystem::Get().RegisterGraphic(this);
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    if (auto* ui = UiSystem::Find()) ui->UnregisterGraphic(this);
}

}  // namespace engine
