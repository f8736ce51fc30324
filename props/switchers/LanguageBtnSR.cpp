/*
 * Picks one of four pictures, by language and then by canOpen, which selects the L pictures.
 */
#include "props/switchers/LanguageBtnSR.h"

#include "frame/DontDestory.h"

void LanguageBtnSR::RestSprite() {
    auto* sr = GetComponent<engine::SpriteRenderer>();
    if (!sr) return;
    const bool zh = DontDestory::Iszh();
    sr->SetSprite(zh ? (canOpen ? chLSprite : chASprite) : (canOpen ? enLSprite : enASprite));
}
