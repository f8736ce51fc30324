// Picks the display of one armature slot by the system language, shortly
// after start so the armature is built.
#pragma once

#include <string>

#include "engine/core/Core.h"

class SetLanguage_DB : public engine::Component {
public:
    std::string slotName;
    int index_CH = 0;
    int index_EN = 0;

    void Start() override;

private:
    static engine::Routine Apply(engine::Ref<SetLanguage_DB> self);
};
