#pragma once

// Registers the characters and dress-up scene components with the component registry.
void RegisterCharacters();
