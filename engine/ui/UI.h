// The UI layer: canvases and their scaler, rect helpers, graphics (image,
// raw image, text), button, slider, scroll view, vertical layout with its
// size fitter, rect masks, immediate-mode GUI for tools, pointer events with their
// handler mix-ins, event triggers and the UI ray cast.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Registers every UI component type with the asset format: scene fields by
// name, and the states the scenario runner reads (fillAmount, text, color,
// interactable, value, ...). Idempotent.
void RegisterUiTypes();

}  // namespace engine
