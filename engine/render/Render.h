// Rendering state of the platform layer: textures, sprites, atlases,
// materials, renderers and sorting groups. The headless back end draws
// nothing on its own; it stores what it was told, and can paint a debug
// picture of the main camera's view to a PNG.
#pragma once

#include "engine/render/DebugPicture.h"
#include "engine/render/Image.h"
#include "engine/render/Jpeg.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

// Registers the render asset kinds and the component types with their scene
// fields ("Renderer", "SpriteRenderer", "SortingGroup", "LineRenderer",
// "SpriteShapeRenderer", "SpriteMask", "MeshRenderer"). Safe to call again.
void RegisterRenderTypes();

}  // namespace engine
