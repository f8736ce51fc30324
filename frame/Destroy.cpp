/*
 * Counts tiem down by the frame time and destroys the object at zero or below; the pending check
 * keeps a later Update from asking for it twice.
 */
#include "frame/Destroy.h"

void Destroy::Update() {
    tiem -= engine::Time::deltaTime();
    if (tiem <= 0 && !gameObject()->destroyPending()) engine::object::Destroy(gameObject());
}
