// The scenario runner: replays a scripted session headless and prints the
// trace, one JSON object a line. See docs/scenario-format.md.
#pragma once

#include <iosfwd>
#include <string>

namespace app {

struct ScenarioOptions {
    std::string snapshotPath;  // a debug picture of the main camera...
    double snapshotAt = -1;    // ...after the first frame whose end reaches this time
};

// Exit status: 0 on success, 1 when a step could not run (a missing object, component, method or
// scene) and does not say "expectError": true, 2 for a malformed scenario file or one over a cap.
int RunScenario(const std::string& file, std::ostream& out, std::ostream& err, const ScenarioOptions& options = {});

// Lists unknown types, fields and unresolved references of every scene and
// template under an assets folder. Exit status 1 when anything was found, 2 when `dir` is not an
// assets folder (no Scenes or Resources folder in it). For the bundled world it also checks every
// resource path the game's code names (ValidateNamedResources).
int ValidateAssets(const std::string& dir, std::ostream& out);

// Lists each resource path the game's code names that the assets folder
// lacks; returns how many.
int ValidateNamedResources(const std::string& dir, std::ostream& out);

}  // namespace app
