// Start-up of the program: the saved-data folder, then the preferences store
// on disk in it. The scenario runner keeps its preferences in memory and does
// not call it.
#pragma once

void GameStartUp();
