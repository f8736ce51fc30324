// Draws the UI over the debug picture: the graphics of every active root
// canvas, canvases by sort order, graphics in hierarchy order, each as a
// rectangle of its colour (images and raw images; text draws nothing).
#pragma once

namespace engine {

// Installs the painter once per process; later calls do nothing.
void InstallUiDebugPainter();

}  // namespace engine
