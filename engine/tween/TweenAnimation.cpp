/*
 * Component that builds one tween from each entry of its list in Awake and then steers them as a
 * group or by entry id. Handle i in built_ belongs to entry i in tweens, and the id lookups in
 * Each rely on that pairing. The handles do not own the tweens, which the tween manager keeps, so
 * the tweens have to be killed explicitly on destruction. The second half converts entries to and
 * from scene JSON and registers the component's fields and methods by name.
 */
#include "engine/tween/TweenAnimation.h"

#include <algorithm>
#include <functional>

#include "engine/asset/Registry.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

std::string TweenAnimation::ObjectPath() const { return gameObject() ? gameObject()->Path() : "(no object)"; }

namespace {

// A getter and setter pair that hides which kind of component holds the colour.
struct ColorAccess {
    std::function<Color()> get;
    std::function<void(Color)> set;
};

// A sprite renderer's colour, else a UI graphic's; by handle, so a tween outliving it does nothing.
bool FindColor(GameObject* obj, ColorAccess& out) {
    if (auto* sr = obj->GetComponent<SpriteRenderer>()) {
        Ref<SpriteRenderer> h(sr);
        // Once the renderer is gone the getter answers white, merely to return something, and the
        // setter does nothing.
        out = {[h] { return h.Get() ? h->color : Color::White(); },
               [h](Color c) {
                   if (h.Get()) h->color = c;
               }};
        return true;
    }
    if (auto* g = obj->GetComponent<Graphic>()) {
        Ref<Graphic> h(g);
        out = {[h] { return h.Get() ? h->color() : Color::White(); },
               [h](Color c) {
                   if (h.Get()) h->SetColor(c);
               }};
        return true;
    }
    return false;
}

}  // namespace

// Creates the tween for one entry, then applies the settings common to all types. An empty handle
// comes back when the object lacks the component the type needs; Awake stores it all the same, to
// keep the indexes paired.
Tween TweenAnimation::Build(const TweenAnimationEntry& e) {
    // An entry without a live target animates the component's own object.
    GameObject* obj = e.target.Get() ? e.target.Get() : gameObject();
    Transform* t = obj->transform();
    // The tween is tied to the object it animates, not to the one carrying this component, so it
    // ends silently with the former.
    Ref<GameObject> owner(obj);
    Tween tw;
    switch (e.type) {
    case TweenAnimationType::Move: tw = tween::Move(t, e.endValueV3, e.duration); break;
    case TweenAnimationType::LocalMove: tw = tween::LocalMove(t, e.endValueV3, e.duration); break;
    // Both rotations use the default Shortest mode: an absolute end of 270 degrees from 0 turns
    // back by 90. Relative entries add their angles as given.
    case TweenAnimationType::Rotate: tw = tween::Rotate(t, e.endValueV3, e.duration); break;
    case TweenAnimationType::LocalRotate: tw = tween::LocalRotate(t, e.endValueV3, e.duration); break;
    case TweenAnimationType::Scale: tw = tween::Scale(t, e.endValueV3, e.duration); break;
    case TweenAnimationType::AnchorPos: tw = tween::AnchorPos(t, e.endValueV2, e.duration); break;
    case TweenAnimationType::Color:
    case TweenAnimationType::Fade: {
        ColorAccess c;
        if (!FindColor(obj, c)) {
            LogError("TweenAnimation on " + ObjectPath() + ": " + obj->Path() +
                     " has no sprite renderer, image or text to tween the colour of");
            return {};
        }
        // Color tweens all four channels, alpha included, unlike tween::ColorRgb; Fade changes
        // alpha alone.
        tw = e.type == TweenAnimationType::Color
                 ? tween::To<Color>(c.get, c.set, e.endValueColor, e.duration, owner)
                 : tween::Alpha(c.get, c.set, e.endValueFloat, e.duration, owner);
        break;
    }
    case TweenAnimationType::FillAmount: {
        Image* img = obj->GetComponent<Image>();
        if (!img) {
            LogError("TweenAnimation on " + ObjectPath() + ": " + obj->Path() + " has no image to tween the fill of");
            return {};
        }
        Ref<Image> h(img);
        tw = tween::To<float>([h] { return h.Get() ? h->fillAmount() : 0.0f; },
                              [h](float v) {
                                  if (h.Get()) h->SetFillAmount(v);
                              },
                              e.endValueFloat, e.duration, owner);
        break;
    }
    }
    // From takes the relative flag itself, so just one of the two calls is made for an entry.
    if (e.isFrom)
        tw.From(e.isRelative);
    else
        tw.SetRelative(e.isRelative);
    tw.SetEase(e.easeType).SetDelay(e.delay).SetLoops(e.loops, e.loopType).SetAutoKill(autoKill);
    // Paused in the same call that creates it, before the manager has advanced it, so the entry
    // waits for one of the play methods.
    if (!autoPlay) tw.Pause();
    return tw;
}

// Exactly one handle is pushed for each entry, in order. Clearing built_ only drops handles and
// does not stop tweens that are already running.
void TweenAnimation::Awake() {
    built_.clear();
    for (const auto& e : tweens) built_.push_back(Build(e));
}

// Runs on each enable, so tweens paused in the meantime resume when autoPlay is set.
void TweenAnimation::OnEnable() {
    if (autoPlay) Play();
}

// Kill has to come before the clear, which would lose the only handles held here. Tweens on other
// objects would otherwise run on after this component is gone.
void TweenAnimation::OnDestroy() {
    Kill();
    built_.clear();
}

// Applies f to the handle of each entry, or just of those whose id matches when id is not null.
// Entries may share an id, and all of them are then acted on.
template <class F>
void TweenAnimation::Each(const char* what, const std::string* id, F&& f) {
    bool any = false;
    // Copies: a callback of one tween may rebuild or kill the others.
    auto handles = built_;
    // The second bound protects tweens[i], since the list can have become shorter than the handles
    // made from it.
    for (std::size_t i = 0; i < handles.size() && i < tweens.size(); ++i) {
        if (id && tweens[i].id != *id) continue;
        any = true;
        f(handles[i]);
    }
    // Only a lookup by id can warn; acting on an empty list without an id is silent.
    if (id && !any) LogWarning("TweenAnimation." + std::string(what) + " on " + ObjectPath() + ": no tween with id \"" + *id + "\"");
}

void TweenAnimation::Play() { Each("Play", nullptr, [](Tween& t) { t.Play(); }); }
void TweenAnimation::Pause() { Each("Pause", nullptr, [](Tween& t) { t.Pause(); }); }
void TweenAnimation::Restart() { Each("Restart", nullptr, [](Tween& t) { t.Restart(); }); }
void TweenAnimation::Rewind() { Each("Rewind", nullptr, [](Tween& t) { t.Rewind(); }); }
void TweenAnimation::PlayForward() { Each("PlayForward", nullptr, [](Tween& t) { t.PlayForward(); }); }
void TweenAnimation::PlayBackwards() { Each("PlayBackwards", nullptr, [](Tween& t) { t.PlayBackwards(); }); }
// The handles stay in built_ after this, and only Awake builds new tweens.
void TweenAnimation::Kill() { Each("Kill", nullptr, [](Tween& t) { t.Kill(); }); }

// The ById methods pass the address of the caller's string, which Each uses only during the call.
void TweenAnimation::PlayById(const std::string& id) { Each("PlayById", &id, [](Tween& t) { t.Play(); }); }
void TweenAnimation::PauseById(const std::string& id) { Each("PauseById", &id, [](Tween& t) { t.Pause(); }); }
void TweenAnimation::RestartById(const std::string& id) { Each("RestartById", &id, [](Tween& t) { t.Restart(); }); }
void TweenAnimation::RewindById(const std::string& id) { Each("RewindById", &id, [](Tween& t) { t.Rewind(); }); }
void TweenAnimation::PlayForwardById(const std::string& id) {
    Each("PlayForwardById", &id, [](Tween& t) { t.PlayForward(); });
}
void TweenAnimation::PlayBackwardsById(const std::string& id) {
    Each("PlayBackwardsById", &id, [](Tween& t) { t.PlayBackwards(); });
}
void TweenAnimation::KillById(const std::string& id) { Each("KillById", &id, [](Tween& t) { t.Kill(); }); }

// ---- scene data ----

namespace {

// Accepts the integer 0 to 2 or the exact, case-sensitive name. On failure v is left alone, so the
// entry keeps the loop type it had. A new LoopType member needs the range, the names here and
// LoopTypeName extended together.
bool ReadLoopType(LoopType& v, const Json& j) {
    if (j.is_number_integer()) {
        int i = j.get<int>();
        if (i < 0 || i > 2) return false;
        v = static_cast<LoopType>(i);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s == "Restart") v = LoopType::Restart;
    else if (s == "Yoyo") v = LoopType::Yoyo;
    else if (s == "Incremental") v = LoopType::Incremental;
    else return false;
    return true;
}

const char* LoopTypeName(LoopType t) {
    switch (t) {
    case LoopType::Yoyo: return "Yoyo";
    case LoopType::Incremental: return "Incremental";
    // Restart shares the final return with any value outside the enum, so a name that ReadLoopType
    // accepts is always written.
    case LoopType::Restart: break;
    }
    return "Restart";
}

}  // namespace

// Reading is lenient: a missing key keeps the value already in the entry, a malformed one is
// reported and the rest is still read. Only JSON that is not an object fails as a whole.
template <>
struct FieldCodec<TweenAnimationEntry> {
    template <class V>
    static void Key(const Json& j, const char* key, V& v, ReadContext& ctx) {
        if (j.contains(key) && !FieldCodec<V>::Read(v, j[key], ctx)) ctx.Problem(std::string("tween ") + key + " has the wrong form");
    }
    static bool Read(TweenAnimationEntry& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) return false;
        // Must list every key read below and written by Write; a field missing here would be
        // reported as unknown although it is read.
        static const char* const known[] = {"target", "type", "endValueV3", "endValueV2", "endValueColor", "endValueFloat",
                                            "duration", "easeType", "delay", "loops", "loopType", "isRelative", "isFrom", "id"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
                ctx.Problem("unknown tween key \"" + it.key() + "\"");
        Key(j, "target", v.target, ctx);
        Key(j, "type", v.type, ctx);
        Key(j, "endValueV3", v.endValueV3, ctx);
        Key(j, "endValueV2", v.endValueV2, ctx);
        Key(j, "endValueColor", v.endValueColor, ctx);
        Key(j, "endValueFloat", v.endValueFloat, ctx);
        Key(j, "duration", v.duration, ctx);
        if (j.contains("easeType")) {
            const Json& e = j["easeType"];
            // Ease has two stored forms, integer and name, and so does not go through Key. An
            // integer out of range or an unknown name still yields the default ease, with a
            // warning from the ease functions, not from ctx.
            if (e.is_number_integer()) v.easeType = EaseFromInt(e.get<int>());
            else if (e.is_string()) v.easeType = EaseFromName(e.get<std::string>());
            else ctx.Problem("tween easeType has the wrong form");
        }
        Key(j, "delay", v.delay, ctx);
        Key(j, "loops", v.loops, ctx);
        if (j.contains("loopType") && !ReadLoopType(v.loopType, j["loopType"])) ctx.Problem("tween loopType has the wrong form");
        Key(j, "isRelative", v.isRelative, ctx);
        Key(j, "isFrom", v.isFrom, ctx);
        Key(j, "id", v.id, ctx);
        return true;
    }
    static void Copy(const TweenAnimationEntry& s, TweenAnimationEntry& d, const CopyContext& ctx) {
        d = s;
        // Has to follow the plain assignment, which would overwrite it. The reference is copied
        // again through its own codec so that ctx can decide which object the copy points to.
        FieldCodec<Ref<GameObject>>::Copy(s.target, d.target, ctx);
    }
    static Json Write(const TweenAnimationEntry& v) {
        Json o = Json::object();
        o["target"] = FieldCodec<Ref<GameObject>>::Write(v.target);
        o["type"] = FieldCodec<TweenAnimationType>::Write(v.type);
        o["endValueV3"] = FieldCodec<Vector3>::Write(v.endValueV3);
        o["endValueV2"] = FieldCodec<Vector2>::Write(v.endValueV2);
        o["endValueColor"] = FieldCodec<Color>::Write(v.endValueColor);
        o["endValueFloat"] = TraceFloat(v.endValueFloat);
        o["duration"] = TraceFloat(v.duration);
        // Stored as an integer, which is why the order of the Ease members must not change. The
        // loop type goes out by name instead.
        o["easeType"] = static_cast<int>(v.easeType);
        o["delay"] = TraceFloat(v.delay);
        o["loops"] = v.loops;
        o["loopType"] = LoopTypeName(v.loopType);
        o["isRelative"] = v.isRelative;
        o["isFrom"] = v.isFrom;
        o["id"] = v.id;
        return o;
    }
};

// These strings are the names by which data and callers reach the members, so renaming one breaks
// whatever already uses it, even if the C++ member keeps its name.
void RegisterTweenAnimationTypes() {
    using T = TweenAnimation;
    RegisterComponent<T>("TweenAnimation")
        .Field("tweens", &T::tweens)
        .Field("autoPlay", &T::autoPlay)
        .Field("autoKill", &T::autoKill)
        .Method("Play", &T::Play)
        .Method("Pause", &T::Pause)
        .Method("Restart", &T::Restart)
        .Method("Rewind", &T::Rewind)
        .Method("PlayForward", &T::PlayForward)
        .Method("PlayBackwards", &T::PlayBackwards)
        .Method("Kill", &T::Kill)
        .Method("PlayById", &T::PlayById)
        .Method("PauseById", &T::PauseById)
        .Method("RestartById", &T::RestartById)
        .Method("RewindById", &T::RewindById)
        .Method("PlayForwardById", &T::PlayForwardById)
        .Method("PlayBackwardsById", &T::PlayBackwardsById)
        .Method("KillById", &T::KillById);
}

}  // namespace engine
