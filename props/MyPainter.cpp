#include "props/MyPainter.h"

// The box's code, made once here.
template class BrushBox<Paint, Brush>;
