// Sizes its own rect to the preferred size of the layout group on its
// object, per axis (Unconstrained leaves that axis alone). Children carry
// no minimum sizes of their own here, so MinSize fits as PreferredSize
// does. Without a layout group on the object it changes nothing. Runs in
// the same layout pass as the groups, after the groups below it.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/Enum.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    PP_NESTED_ENUM(FitMode, Unconstrained, MinSize, PreferredSize);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Fits the rect now.
    void SetLayout();
    // Gives the object rect data.
    void Awake() override;
};

}  // namespace engine
