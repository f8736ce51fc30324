/*
 * Fills the component registry with the engine's own types, which must happen before a scene or
 * template naming them is read. Audio and camera types are described here field by field, and the
 * other groups are handed to their modules' own functions. The quoted names are the keys that
 * scene data uses, so renaming one cuts off existing data even if the C++ member keeps its name.
 */
#include "engine/EngineTypes.h"

#include "engine/asset/Registry.h"
#include "engine/audio/Audio.h"
#include "engine/camera/Camera.h"
#include "engine/media/Media.h"
#include "engine/particles/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UI.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterAudioAssetKinds();
    // Entries given as a getter and setter pair go through SetClip, SetVolume and the like, so
    // whatever those setters do also happens on a scene load; the plain fields are bound straight
    // to the member. Play, Stop and Pause are listed as methods so that scene-wired events can
    // call them by name.
    RegisterComponent<AudioSource>("AudioSource")
        .Property<std::shared_ptr<AudioClip>>(
            "clip", [](const AudioSource& s) { return s.clip(); }, [](AudioSource& s, std::shared_ptr<AudioClip> c) { s.SetClip(c); })
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("pitch", &AudioSource::pitch)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); }, [](AudioSource& s, float v) { s.SetVolume(v); })
        .Property<float>(
            "spatialBlend", [](const AudioSource& s) { return s.spatialBlend(); },
            [](AudioSource& s, float v) { s.SetSpatialBlend(v); })
        .Property<float>(
            "minDistance", [](const AudioSource& s) { return s.minDistance(); },
            [](AudioSource& s, float v) { s.SetMinDistance(v); })
        .Property<float>(
            "maxDistance", [](const AudioSource& s) { return s.maxDistance(); },
            [](AudioSource& s, float v) { s.SetMaxDistance(v); })
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause);
    RegisterComponent<AudioListener>("AudioListener");
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterMediaTypes();
    RegisterParticleTypes();
    RegisterUiTypes();
    RegisterTweenAnimationTypes();
    RegisterComponent<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("eventMask", &Camera::eventMask)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine
