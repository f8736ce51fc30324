#pragma once

// Registers the props' scene components with the component registry.
void RegisterProps();

// One per family, each in its own file.
void RegisterRotators();
void RegisterWall();
void RegisterPainters();
void RegisterEffects();
void RegisterClockAndWeather();
void RegisterSpriteSwitchers();
void RegisterSoundProps();
void RegisterPourers();
void RegisterFoodVariants();
void RegisterFurniture();
void RegisterMovers();
void RegisterAnimPlayers();
void RegisterDevComponents();
