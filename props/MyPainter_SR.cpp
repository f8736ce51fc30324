#include "props/MyPainter_SR.h"

// The box's code, made once here.
template class BrushBox<Paint_SR, Brush_SR>;
