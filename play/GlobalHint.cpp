#include "play/GlobalHint.h"

// Placeholder bodies; the pop-ups land with the hint work.
void GlobalHint::Start() {}
void GlobalHint::ShowHint(bool, HintType, std::optional<engine::Color>) {}
