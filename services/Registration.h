// Registers the maker-service components (and the den's little dragon, which
// props read) with the component registry.
#pragma once

void RegisterServiceStandIns();
