// Registers the title screen and boot loader components with the component registry.
#pragma once

void RegisterFrameStart();
