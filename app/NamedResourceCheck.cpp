/*
 * Checks an assets folder for the resources that code names as constants, printing a line for each
 * missing path.
 */
#include <optional>
#include <ostream>

#include "app/Registration.h"
#include "app/Scenario.h"
#include "engine/asset/Resources.h"
#include "engine/core/Core.h"

namespace app {

int ValidateNamedResources(const std::string& dir, std::ostream& out) {
    RegisterGameComponents();
    std::optional<engine::Engine> own;
    // ValidateAssets already holds an engine, so one is made only for a caller that has none.
    if (!engine::Engine::HasCurrent()) own.emplace();
    std::string before = engine::Resources::AssetsRoot();
    engine::Resources::SetAssetsRoot(dir);
    std::vector<std::string> missing = engine::MissingResources(GameResourcePaths());
    for (const auto& m : missing) out << dir << ": the game's code names a missing resource: " << m << '\n';
    engine::Resources::SetAssetsRoot(before);
    return static_cast<int>(missing.size());
}

}  // namespace app
