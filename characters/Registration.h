#pragma once

// Registers the characters and dress-up scene components with the component registry.
void RegisterCharacters();

// The character tray and its row; also run by the play core, whose start
// routine creates the tray from its template.
void RegisterTray();

// Head wear and the make-up tool; part of RegisterCharacters.
void RegisterHeadWear();
