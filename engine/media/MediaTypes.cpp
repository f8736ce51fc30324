// Registration of the media components with the asset format. Besides the
// scene fields, each type lists read-only states for queries by name (current
// animations, last animation name, playing and completed, slot displays);
// writing a state does nothing, so copies of an object stay quiet.
#include <functional>
#include <utility>

#include "engine/asset/Registry.h"
#include "engine/media/Media.h"

namespace engine {

namespace {

// Slot display indices by slot name, in the data's slot order.
struct SlotDisplayIndices {
    std::vector<std::pair<std::string, int>> entries;
};

}  // namespace

// Reads and writes slot displays as a JSON object with one integer per slot name, such as { "hat":
// 2, "arm": 0 }. A specialization cannot be declared inside the unnamed namespace, so that
// namespace is closed before it and reopened after. It must also come before RegisterArmature, the
// first code to use the type as a property.
template <>
struct FieldCodec<SlotDisplayIndices> {
    static bool Read(SlotDisplayIndices& v, const Json& j, ReadContext&) {
        if (!j.is_object()) return false;
        // Cleared first because v may hold older entries. A failed read can leave v partly filled,
        // so its content counts only when Read returns true.
        v.entries.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = 0;
            // A value such as 1.0 or "1" is not an integer here, and the conversion to int can
            // fail as well. One bad entry refuses the whole object.
            if (!it.value().is_number_integer() || JsonToNumber(it.value(), index) != NumberError::None) return false;
            v.entries.emplace_back(it.key(), index);
        }
        return true;
    }
    static void Copy(const SlotDisplayIndices& s, SlotDisplayIndices& d, const CopyContext&) { d = s; }
    static Json Write(const SlotDisplayIndices& v) {
        Json o = Json::object();
        // Assigning by key means that a slot name occurring twice keeps its last index.
        for (const auto& [name, index] : v.entries) o[name] = index;
        return o;
    }
};

namespace {

// Callers spell out both V and T, because neither can be deduced from a lambda passed as a
// std::function.
template <class V, class T>
void ReadOnly(TypeBuilder<T>& b, const std::string& name, std::function<V(const T&)> get) {
    b.template Property<V>(name, std::move(get), [](T&, V) {});
}

// Registers the fields both skeleton components share, bound to the concrete type T. loop has to
// be set before animationName: once the state is built, SetAnimationName starts the track with
// whatever loop holds at that moment.
template <class T>
void SkeletonFields(TypeBuilder<T> b) {
    b.template Property<std::shared_ptr<SkeletonDataAsset>>(
         "skeletonDataAsset", [](const T& s) { return s.skeletonDataAsset(); },
         [](T& s, std::shared_ptr<SkeletonDataAsset> d) { s.SetSkeletonDataAsset(std::move(d)); })
        .template Field<bool>("loop", &T::loop)
        .template Property<std::string>(
            "animationName", [](const T& s) { return s.animationName(); },
            [](T& s, std::string n) { s.SetAnimationName(n); })
        .template Property<float>(
            "timeScale", [](const T& s) { return s.timeScale(); }, [](T& s, float v) { s.SetTimeScale(v); });
    // The const reference picks the state() overload that builds nothing, so asking for the name
    // cannot start the initial animation. An empty track 0 reads as "".
    ReadOnly<std::string, T>(b, "currentAnimation", [](const T& s) {
        TrackEntryPtr e = s.state().GetCurrent(0);
        return e ? e->animationName() : std::string();
    });
    // A null entry adds "" instead of being skipped, so positions match those in Tracks(): a null
    // entry followed by "walk" gives ["", "walk"].
    ReadOnly<std::vector<std::string>, T>(b, "currentAnimations", [](const T& s) {
        std::vector<std::string> names;
        for (const auto& e : s.state().Tracks()) names.push_back(e ? e->animationName() : std::string());
        return names;
    });
}

void RegisterArmature() {
    using A = ArmatureComponent;
    auto b = RegisterComponent<A>("ArmatureComponent");
    b.Property<std::shared_ptr<ArmatureData>>(
         "armatureData", [](const A& a) { return a.armatureData(); },
         [](A& a, std::shared_ptr<ArmatureData> d) { a.SetArmatureData(std::move(d)); })
        .Field("animationName", &A::animationName)
        .Field("playTimes", &A::playTimes)
        .Property<float>(
            "timeScale", [](const A& a) { return a.timeScale(); }, [](A& a, float v) { a.SetTimeScale(v); })
        .Field("sortingOrder", &A::sortingOrder)
        .Field("sortingLayerName", &A::sortingLayerName)
        .Property<bool>(
            "flipX", [](const A& a) { return a.flipX(); }, [](A& a, bool v) { a.SetFlipX(v); })
        .Property<bool>(
            "flipY", [](const A& a) { return a.flipY(); }, [](A& a, bool v) { a.SetFlipY(v); })
        // Writing sets the named slots; a copy gets the displays of its original.
        .Property<SlotDisplayIndices>(
            "slotDisplayIndices",
            [](const A& a) {
                SlotDisplayIndices v;
                // Lists each slot the armature has, not just changed ones, so a copy is handed the
                // full set.
                for (const auto& s : a.armature().slots())
                    v.entries.emplace_back(s->name(), s->displayIndex());
                return v;
            },
            [](A& a, SlotDisplayIndices v) { a.SetSlotDisplayIndices(v.entries); });
    ReadOnly<std::string, A>(b, "lastAnimationName",
                             [](const A& a) { return a.animation().lastAnimationName(); });
    ReadOnly<bool, A>(b, "isPlaying", [](const A& a) { return a.animation().isPlaying(); });
    ReadOnly<bool, A>(b, "isCompleted", [](const A& a) { return a.animation().isCompleted(); });
    ReadOnly<std::vector<std::shared_ptr<Material>>, A>(b, "atlasMaterials", [](const A& a) { return a.atlasMaterials(); });
    ReadOnly<std::vector<std::string>, A>(b, "animationNames",
                                          [](const A& a) { return a.animation().animationNames(); });
}

void RegisterVideo() {
    using V = VideoPlayer;
    auto b = RegisterComponent<V>("VideoPlayer");
    b.Field("source", &V::source)
        .Property<std::shared_ptr<VideoClip>>(
            "clip", [](const V& v) { return v.clip(); },
            [](V& v, std::shared_ptr<VideoClip> c) { v.SetClip(std::move(c)); })
        .Property<std::string>(
            "url", [](const V& v) { return v.url(); }, [](V& v, std::string u) { v.SetUrl(u); })
        .Field("playOnAwake", &V::playOnAwake)
        .Field("isLooping", &V::isLooping)
        .Field("prepareFrames", &V::prepareFrames)
        .Field("waitForFirstFrame", &V::waitForFirstFrame)
        .Field("skipOnDrop", &V::skipOnDrop)
        .Field("renderMode", &V::renderMode)
        .Field("targetRawImage", &V::targetRawImage)
        .Property<float>(
            "playbackSpeed", [](const V& v) { return v.playbackSpeed(); },
            [](V& v, float s) { v.SetPlaybackSpeed(s); })
        .Property<double>(
            "time", [](const V& v) { return v.time(); },
            [](V& v, double t) {
                // An unchanged value does not reach SetTime, so a write that repeats the present
                // time is not a seek. NaN compares unequal to everything and is passed on.
                if (t != v.time()) v.SetTime(t);
            })
        .Method("Prepare", &V::Prepare)
        .Method("Play", &V::Play)
        .Method("Pause", &V::Pause)
        .Method("Stop", &V::Stop);
    ReadOnly<double, V>(b, "length", [](const V& v) { return v.length(); });
    ReadOnly<bool, V>(b, "isPrepared", [](const V& v) { return v.isPrepared(); });
    ReadOnly<bool, V>(b, "isPlaying", [](const V& v) { return v.isPlaying(); });
    ReadOnly<bool, V>(b, "isPaused", [](const V& v) { return v.isPaused(); });
}

void RegisterDirector() {
    using D = PlayableDirector;
    auto b = RegisterComponent<D>("PlayableDirector");
    // The asset has to be in place before "time" is written. SetPlayableAsset puts the time back
    // to 0 when the asset changes, and SetTime clamps to the duration, which is 0 without an
    // asset: writing 5 too early would end up as 0 with a warning.
    b.Property<std::shared_ptr<TimelineAsset>>(
         "playableAsset", [](const D& d) { return d.playableAsset(); },
         [](D& d, std::shared_ptr<TimelineAsset> a) { d.SetPlayableAsset(std::move(a)); })
        .Field("playOnAwake", &D::playOnAwake)
        .Field("extrapolationMode", &D::extrapolationMode)
        .Field("timeUpdateMode", &D::timeUpdateMode)
        .Field("initialTime", &D::initialTime)
        .Property<double>(
            "time", [](const D& d) { return d.time(); },
            [](D& d, double t) {
                // SetTime also clears the stopped flag, even when the value is the same. On a
                // fresh director with initialTime 2, passing on a written 0 would make the next
                // Play start at 0 instead of 2, so equal values are dropped here.
                if (t != d.time()) d.SetTime(t);
            })
        .Method("Play", &D::Play)
        .Method("Pause", &D::Pause)
        .Method("Resume", &D::Resume)
        .Method("Stop", &D::Stop)
        .Method("Evaluate", &D::Evaluate);
    ReadOnly<double, D>(b, "duration", [](const D& d) { return d.duration(); });
    ReadOnly<PlayState, D>(b, "state", [](const D& d) { return d.state(); });
}

}  // namespace

void RegisterMediaTypes() {
    // Data file kinds and component types are registered by the same call, so components that
    // refer to media assets come with the loaders for them.
    RegisterMediaAssetKinds();
    SkeletonFields(RegisterComponent<SkeletonAnimation>("SkeletonAnimation"));
    SkeletonFields(RegisterComponent<SkeletonGraphic>("SkeletonGraphic"));
    RegisterComponent<BoneFollower>("BoneFollower")
        .Field("skeletonRenderer", &BoneFollower::skeletonRenderer)
        .Field("boneName", &BoneFollower::boneName)
        .Field("followBoneRotation", &BoneFollower::followBoneRotation);
    RegisterArmature();
    RegisterVideo();
    RegisterDirector();
}

}  // namespace engine
