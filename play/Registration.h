#pragma once

// Registers the play-core scene components with the component registry.
void RegisterPlayCore();
