/*
 * Adds a coin sound to the inherited spawn; the sound is requested even when no copy was made.
 */
#include "props/effects/ClickCreateDropCoin.h"

#include "frame/AudioManager.h"

engine::GameObject* ClickCreateDropCoin::OnClick() {
    engine::GameObject* copy = ClickToCreateEffect::OnClick();
    AudioManager::Instance()->PlaySound(engine::Random::Range(0, 2) == 0 ? SoundType::clickCoin1 : SoundType::clickCoin2);
    return copy;
}
