// pretend-play: the game. With no arguments (or `play`) it opens a window
// and plays from the title; without a display, or with `--headless`, it
// replays the bundled boot session headless. `pretend-play scenario
// FILE.json` replays a scripted session and prints its trace;
// `pretend-play validate DIR` checks an assets folder.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/Scenario.h"
#include "app/WindowPlay.h"

namespace {

constexpr const char* kUsage =
    "usage: pretend-play [play] [--headless] [--fullscreen] [--size WxH] [--software] [--scene NAME]\n"
    "                    [--screenshot OUT.png [--after SECONDS]]\n"
    "       pretend-play scenario FILE.json [--snapshot OUT.png [--at SECONDS]]\n"
    "       pretend-play validate ASSETS_DIR\n";

// The whole text must be a number: "1.5" passes, "1.5s" and an empty text do not. The range test
// also refuses "inf" and "nan", as every comparison with NaN is false.
bool ReadSeconds(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && end != text && *end == '\0' && out >= 0 && out < 1e6;
}

// The notice goes to the error stream, which keeps it out of the scenario's own output.
int HeadlessDemo() {
    std::cerr << "pretend-play: no window; replaying the bundled boot session headless\n";
    return app::RunScenario(std::string(PP_BUNDLED_ASSETS) + "/scenarios/boot.json", std::cout, std::cerr);
}

// `first` is the index of the first option: 2 after the word `play`, 1 when options start at once.
// Bad options return 2 before a window is opened.
int Play(int argc, char** argv, int first) {
    app::PlayOptions options;
    bool headless = false;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--fullscreen") {
            options.fullscreen = true;
        } else if (a == "--software") {
            options.software = true;
        } else if (a == "--size" && i + 1 < argc) {
            int w = 0, h = 0;
            char x = 0;
            // The middle character is read on its own and must be a lowercase x: "960x540" gives
            // 960 and 540, while "960*540" is refused.
            if (std::sscanf(argv[++i], "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192) {
                std::cerr << "--size takes WIDTHxHEIGHT (64 to 8192 pixels)\n";
                return 2;
            }
            options.width = w;
            options.height = h;
        } else if (a == "--scene" && i + 1 < argc) {
            options.firstScene = argv[++i];
            bool plain = !options.firstScene.empty() && options.firstScene.size() <= 64;
            // The cast is needed because isalnum is undefined for negative char values.
            for (char c : options.firstScene) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
            if (!plain) {
                std::cerr << "--scene takes a scene name (letters, digits, _)\n";
                return 2;
            }
        } else if (a == "--screenshot" && i + 1 < argc) {
            options.screenshotPath = argv[++i];
        } else if (a == "--after" && i + 1 < argc) {
            if (!ReadSeconds(argv[++i], options.screenshotAfter)) {
                std::cerr << "--after takes a time in seconds\n";
                return 2;
            }
        } else {
            std::cerr << "unknown option " << a << "\n" << kUsage;
            return 2;
        }
    }
    // Done after the loop, so --screenshot and --after may come in either order. With steps of
    // 1/60 s, "--after 2" takes the picture after about 120 frames. The in-memory store keeps the
    // user's save from affecting the picture or being changed by it.
    if (!options.screenshotPath.empty()) {
        // A picture of a given moment: game time advances by whole frames, nothing waits.
        options.fixedDt = 1.0f / 60.0f;
        options.keepSave = false;
    }
    // Decided only once the whole line is parsed, so a wrong option still fails with --headless.
    if (headless) return HeadlessDemo();
    int status = app::RunWindowed(options);
    // Plain play falls back to the demo, but a requested screenshot fails with 1, since the demo
    // would not produce that picture.
    if (status == app::kNoDisplay) return options.screenshotPath.empty() ? HeadlessDemo() : 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "scenario") == 0) {
        app::ScenarioOptions options;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
                options.snapshotPath = argv[++i];
                // A negative time counts as not given, so --snapshot alone means time 0, while a
                // time set by an earlier --at is kept.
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
    if (argc == 1) return Play(argc, argv, 1);
    if (std::strcmp(argv[1], "play") == 0) return Play(argc, argv, 2);
    // Options without the word `play` are accepted too, and parsing starts at 1 so that this first
    // one is read. The second character is looked at only when the first is a dash, so an empty
    // argument is not read past its end.
    if (argv[1][0] == '-' && argv[1][1] == '-') return Play(argc, argv, 1);
    // Reached by an unknown command, and also by `scenario` or `validate` without their argument.
    std::cerr << kUsage;
    return 2;
}
