// The brush box of a line painter.
#pragma once

#include "props/BrushBox.h"
#include "props/Brush_Line.h"
#include "props/Paint_LineRenderer.h"

class MyPaint_Line : public BrushBox<Paint_LineRenderer, Brush_Line> {};
