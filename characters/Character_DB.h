// A simplified character: moves between the tray and the locations and keeps
// its places like a character, without limbs, faces or clothes.
#pragma once

#include "characters/CharacterBase.h"

class Character_DB : public CharacterBase {
protected:
    // A name that is no sound plays the first click.
    SoundType Voice(bool& found) const override;
    bool ZeroRotationBeforeRow() const override { return true; }
    void OnPutBackBanStart() override;
};
