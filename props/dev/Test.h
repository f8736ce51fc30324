// A scene aid: shows `obj` a second after the start, and 0.2 s later puts it
// and everything below it on render layer 6.
#pragma once

#include "engine/core/Core.h"

class Test : public engine::Component {
public:
    engine::Ref<engine::GameObject> obj;

    void Start() override;

private:
    engine::Routine ShowThenMoveLayer();
};
