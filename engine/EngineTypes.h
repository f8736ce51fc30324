// Registers the layer's own component types and asset kinds with the asset
// format, so scene files can name them.
#pragma once

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
