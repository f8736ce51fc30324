// An event carrying one viewport rectangle.
#pragma once

#include "engine/event/Event.h"
#include "engine/math/Math.h"

class RectEvent : public engine::Event<engine::Rect> {};
