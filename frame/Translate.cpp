/*
 * Turns G by a fixed step per frame, so its speed follows the frame rate.
 */
#include "frame/Translate.h"

void Translate::Update() {
    if (engine::GameObject* g = G.Get()) g->transform()->Rotate(kDegreesPerFrame);
}
