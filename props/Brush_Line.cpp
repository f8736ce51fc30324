/*
 * Hooks the brush to its button and warns without one.
 */
#include "props/Brush_Line.h"

#include "props/MyPaint_Line.h"

void Brush_Line::Subscribe() {
    if (!ListenToButton())
        engine::LogWarning("Brush_Line: " + gameObject()->name() + " has no button; it cannot be chosen");
}
