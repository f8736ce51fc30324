#include "props/MyPaint_Line.h"

// The box's code, made once here.
template class BrushBox<Paint_LineRenderer, Brush_Line>;
