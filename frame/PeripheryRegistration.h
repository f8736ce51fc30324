// Registers the small scene scripts, the cover-flow list, text spacing,
// screen fitting and the list adapter with the component registry.
#pragma once

void RegisterFramePeriphery();
