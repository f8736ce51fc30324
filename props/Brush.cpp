/*
 * Hooks the brush to its button and warns without one.
 */
#include "props/Brush.h"

#include "props/MyPainter.h"

void Brush::Subscribe() {
    if (!ListenToButton())
        engine::LogWarning("Brush: " + gameObject()->name() + " has no button; it cannot be chosen");
}
