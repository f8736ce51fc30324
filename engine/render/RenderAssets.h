// Loaders of the render asset kinds:
//   "texture"  ".png"          a readable, uploaded texture
//   "sprite"   ".png"          the whole picture, pivot at the centre, 100 pixels
//                              per unit; a "<name>.sprite.json" beside it may set
//                              {"rect": [x, y, w, h], "pivot": [px, py], "ppu": n}
//   "atlas"    ".atlas.json"   {"texture": path, "ppu": n, "sprites": {name:
//                              {"rect": [x, y, w, h], "pivot": [px, py], "ppu": n}}}
//   "material" ".mat.json"     see LoadMaterialFile
//   "rendertexture" ".rt.json" {"width": w, "height": h}, a shared render target
// Rects are in texture pixels from the bottom-left corner. Bad input logs and
// loads nothing; a bad atlas entry is skipped with a warning.
#pragma once

#include <memory>
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

std::shared_ptr<Asset> LoadTextureFile(const std::string& file, const std::string& resourcePath);
std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, const std::string& resourcePath);
std::shared_ptr<Asset> LoadAtlasFile(const std::string& file, const std::string& resourcePath);
std::shared_ptr<Asset> LoadRenderTextureFile(const std::string& file, const std::string& resourcePath);

void RegisterRenderAssetKinds();

}  // namespace engine
