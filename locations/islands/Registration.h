#pragma once

// Registers the island locations' scene components with the component registry.
void RegisterIslands();
