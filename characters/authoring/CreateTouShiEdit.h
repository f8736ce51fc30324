// Authoring: turns a plain sprite placed on a character's head into a working
// head-wear piece from the on-screen button "生成头饰", then removes itself.
#pragma once

#include <vector>

#include "characters/TouShiType.h"
#include "engine/core/Core.h"

class CharaTouVessel;

class CreateTouShiEdit : public engine::Component {
public:
    // The piece sits at the head's glasses point and also fits Glasses.
    bool isGlasses = false;
    std::vector<TouShiType> touShiTypes;
    // When set, the piece becomes head wear with back hair.
    engine::Ref<engine::GameObject> backHair;

    void OnGUI() override;
    // False, with an error line, when there is no head to measure from or the
    // object is head wear already; the tool then stays for another try.
    bool Create();

private:
    // The head above the object, else the first in the scene.
    CharaTouVessel* FindHead() const;
};
