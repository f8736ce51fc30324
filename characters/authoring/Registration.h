#pragma once

// Registers the asset-authoring components (catalogue writer, skeleton-export
// layout, clothes positions, head-wear makers).
void RegisterAuthoringTools();
