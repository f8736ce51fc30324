// A drink machine around a container: a cup put into it is filled once, by a
// stream that grows down into it and disappears again.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"

class Cup;
class Goods;

class WaterMechine : public engine::Component {
public:
    // The drink made; also the stream child's name.
    std::string waterName;
    // The stream, shown by its y scale; the descendant named waterName when not set.
    engine::Ref<engine::GameObject> water_Tf;

    // Hides the stream and listens to the container on the same object.
    void Start() override;

protected:
    // An item entered the container.
    virtual void OnChildAdded(Goods* item);
    // An item left it: the filling stops and the stream hides.
    virtual void OnChildRemoved(Goods* item);

private:
    engine::Routine AddCoffee(engine::Ref<Cup> cup);
    void HideStream();

    engine::Tween tween_coffee;
    engine::Coroutine addCoff;
};
