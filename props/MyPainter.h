// The brush box of a canvas painter.
#pragma once

#include "props/BrushBox.h"
#include "props/Brush.h"
#include "props/Paint.h"

class MyPainter : public BrushBox<Paint, Brush> {};
