// A TouchItem that can rest in containers. The container behaviour comes
// with the drop resolution.
#pragma once

#include "play/TouchItem.h"

class Goods : public TouchItem {};
