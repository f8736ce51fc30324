// Registers the runtime kernel's scene components with the component registry.
#pragma once

void RegisterFrameKernel();
