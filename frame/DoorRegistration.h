#pragma once

// Registers the doors, back buttons and the hub's components with the asset format.
void RegisterFrameDoors();
