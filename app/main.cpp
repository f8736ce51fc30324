// pretend-play: the game, headless. `pretend-play scenario FILE.json` replays
// a scripted session and prints its trace; `pretend-play validate DIR`
// checks an assets folder.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/Scenario.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "scenario") == 0) {
        app::ScenarioOptions options;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
                options.snapshotPath = argv[++i];
                if (options.snapshotAt < 0) options.snapshotAt = 0;
            } else if (std::strcmp(argv[i], "--at") == 0 && i + 1 < argc) {
                char* end = nullptr;
                options.snapshotAt = std::strtod(argv[++i], &end);
                if (!end || *end != '\0' || options.snapshotAt < 0) {
                    std::cerr << "--at takes a time in seconds\n";
                    return 2;
                }
            } else {
                std::cerr << "unknown option " << argv[i] << "\n";
                return 2;
            }
        }
        return app::RunScenario(argv[2], std::cout, std::cerr, options);
    }
    if (argc >= 3 && std::strcmp(argv[1], "validate") == 0) return app::ValidateAssets(argv[2], std::cout);
    std::cerr << "usage: pretend-play scenario FILE.json [--snapshot OUT.png [--at SECONDS]]\n"
                 "       pretend-play validate ASSETS_DIR\n";
    return 2;
}
