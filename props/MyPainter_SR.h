// The brush box of a sprite painter.
#pragma once

#include "props/BrushBox.h"
#include "props/Brush_SR.h"
#include "props/Paint_SR.h"

class MyPainter_SR : public BrushBox<Paint_SR, Brush_SR> {};
