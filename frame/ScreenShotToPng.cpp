/*
 * Hands the fixed file name to the engine's capture call once, from Start.
 */
#include "frame/ScreenShotToPng.h"

#include "engine/render/ScreenCapture.h"

void ScreenShotToPng::Start() { engine::ScreenCapture::CaptureScreenshot(kFileName); }
