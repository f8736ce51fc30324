// A kettle carried by a draggable item: while it is held its stream pours
// into every empty cup that stays under it across one 0.5 s poll.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "frame/AudioSourceItem.h"
#include "frame/SoundType.h"
#include "play/FoodEnum.h"

class Kettle : public engine::Component {
public:
    static constexpr float kPollInterval = 0.5f;
    static constexpr const char* kPollMark = "--------------";

    // The drink poured; a cup shows it as "water_" plus this name.
    std::string waterName = "water";
    // Looped while the kettle is held.
    SoundType dragSoundType = SoundType::none;
    std::vector<FoodEnum> foodEnums{FoodEnum::water};

    // Finds the stream and its reach and listens to the item on the same object.
    void Start() override;

protected:
    // Runs when a finger takes the item; the first poll happens in this frame.
    virtual void OnTouchDown();
    // Runs when the finger lets go.
    virtual void OnTouchUp();
    // Fills one cup that stayed under the stream; an item of the kinds with no cup is skipped.
    virtual void AddWaterTo(engine::Collider* hit);

private:
    engine::Routine Pour();

    engine::Ref<engine::GameObject> effect;
    engine::Ref<engine::Collider> water_Coll;
    bool canAddWater = false;
    engine::Ref<AudioSourceItem> sourceItem;
    engine::Coroutine pour_;
};
