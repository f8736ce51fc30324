// The armature runtime's component: the data, the armature (bones and
// slots), its animation controller and its events. On waking it plays the
// initial animation from the scene data, or the data's default one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Math.h"
#include "engine/media/Armature.h"
#include "engine/media/ArmatureAnimation.h"
#include "engine/media/ArmatureData.h"
#include "engine/media/MediaSystem.h"

namespace engine {

class MeshRenderer;

// Event types of the armature runtime.
inline constexpr const char* kArmatureComplete = "complete";
inline constexpr const char* kArmatureLoopComplete = "loopComplete";

struct ArmatureEventObject {
    std::string type;
    std::string animationName;
    ArmatureAnimationStatePtr animationState;
    Ref<ArmatureComponent> armature;
};

// Listeners get the event type and the event.
using ArmatureEvent = Event<const std::string&, const ArmatureEventObject&>;

class ArmatureComponent : public MediaComponent {
public:
    ArmatureComponent();

    const std::shared_ptr<ArmatureData>& armatureData() const { return data_; }
    // Once awake, new data rebuilds the armature and plays the initial animation.
    void SetArmatureData(std::shared_ptr<ArmatureData> data);

    // The animation played on waking; empty plays the data's default one.
    std::string animationName;
    // Play count of that animation; -1 is the data's own.
    int playTimes = -1;

    // Stored for queries: the display's order and layer.
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // Both build the armature first when the data is there but the component
    // has not woken yet (a sibling's wake may come first).
    ArmatureAnimation& animation();
    const ArmatureAnimation& animation() const { return animation_; }
    Armature& armature();
    const Armature& armature() const { return armature_; }

    // The controller's time scale and the mirror flags, set without building.
    float timeScale() const { return animation_.timeScale; }
    void SetTimeScale(float scale) { animation_.timeScale = scale; }
    bool flipX() const { return armature_.flipX; }
    void SetFlipX(bool flip) { armature_.flipX = flip; }
    bool flipY() const { return armature_.flipY; }
    void SetFlipY(bool flip) { armature_.flipY = flip; }

    // Listeners by type ("complete", "loopComplete"); added and removed by key.
    void AddEventListener(const std::string& type, ListenerKey key, ArmatureEvent::Fn fn);
    void AddEventListener(const std::string& type, const std::string& id, ArmatureEvent::Fn fn);
    template <class T, class R, class... P>
    void AddEventListener(const std::string& type, T* owner, R (T::*method)(P...)) {
        events_[type].Add(owner, method);
    }
    bool RemoveEventListener(const std::string& type, const ListenerKey& key);
    bool RemoveEventListener(const std::string& type, const std::string& id);
    template <class T, class R, class... P>
    bool RemoveEventListener(const std::string& type, T* owner, R (T::*method)(P...)) {
        auto it = events_.find(type);
        return it != events_.end() && it->second.Remove(owner, method);
    }
    bool HasEventListener(const std::string& type) const;
    // Raises the event to the listeners of its type.
    void DispatchEvent(const ArmatureEventObject& e);

    // Sets slot display indices by slot name; before the armature is built
    // they wait for it (scene data and copies set them that way).
    void SetSlotDisplayIndices(const std::vector<std::pair<std::string, int>>& indices);

    // A bone's world point: this object's TransformPoint of (global x, global y,
    // this object's local z). An unknown bone logs and gives the object's position.
    Vector3 BoneWorldPoint(const std::string& bone) const;

    // The shared material of each texture atlas of the data, first atlas
    // first; empty without data.
    std::vector<std::shared_ptr<Material>> atlasMaterials() const;
    // Out of range (or no data) logs an error and gives none.
    std::shared_ptr<Material> AtlasMaterial(int index) const;

    // Builds the armature from the data and plays the initial animation; a
    // built armature is kept unless `overwrite`.
    void Initialize(bool overwrite = false);
    bool valid() const { return initialized_ && data_ != nullptr; }

    // The figure's renderer, added on waking with the atlas materials (or the
    // default one); it takes sortingOrder and sortingLayerName each frame.
    MeshRenderer* meshRenderer() const;

protected:
    void MediaAwake() override;
    void AdvanceMedia(const Clock& clock) override;

private:
    void SyncRenderer();
    // A direct child named after a bone takes that bone's pose each frame.
    void FollowBonesWithChildren();

    std::shared_ptr<ArmatureData> data_;
    Armature armature_;
    ArmatureAnimation animation_;
    std::map<std::string, ArmatureEvent> events_;
    std::vector<std::pair<std::string, int>> pendingDisplays_;
    bool initialized_ = false;
};

}  // namespace engine
