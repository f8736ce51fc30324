// Registers the location-switch and popup components with the component registry.
#pragma once

void RegisterFrameSwitch();
