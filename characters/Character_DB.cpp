/*
 * Supplies a fallback voice and logs names as a return to the tray starts.
 */
#include "characters/Character_DB.h"

SoundType Character_DB::Voice(bool& found) const {
    SoundType voice = CharacterBase::Voice(found);
    if (found) return voice;
    // Callers then treat the fallback like a matched voice.
    found = true;
    return SoundType::click1;
}

void Character_DB::OnPutBackBanStart() {
    engine::Transform* parent = transform()->parent();
    engine::LogInfo((parent ? parent->gameObject()->name() : std::string()) + "***" + gameObject()->name());
}
