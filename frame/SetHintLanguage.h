// Shows the Chinese or the English objects of a pair list by the system language.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class SetHintLanguage : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> chineses;
    std::vector<engine::Ref<engine::GameObject>> englishs;

    void Start() override;
};
