// pretend-play: the game, headless. `pretend-play scenario FILE.json` replays
// a scripted session and prints its trace; `pretend-play validate DIR`
// checks an assets folder.
#include <cstring>
#include <iostream>

#include "app/Scenario.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "scenario") == 0) return app::RunScenario(argv[2], std::cout, std::cerr);
    if (argc >= 3 && std::strcmp(argv[1], "validate") == 0) return app::ValidateAssets(argv[2], std::cout);
    std::cerr << "usage: pretend-play scenario FILE.json\n"
                 "       pretend-play validate ASSETS_DIR\n";
    return 2;
}
