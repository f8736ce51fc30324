#pragma once

// Registers the asset-authoring components (catalogue writer, skeleton-export layout).
void RegisterAuthoringTools();
