/*
 * Tries to load every listed resource through the current loader and reports those that give
 * nothing, so a check also loads what it finds.
 */
#include "engine/asset/NamedResources.h"

#include "engine/asset/Resources.h"

namespace engine {

std::vector<std::string> MissingResources(const std::vector<NamedResource>& list) {
    std::vector<std::string> missing;
    Resources& resources = Resources::Get();
    for (const NamedResource& r : list)
        if (!resources.LoadAsset(r.path, r.kind)) missing.push_back(std::string(r.path) + " (" + r.kind + ")");
    return missing;
}

}  // namespace engine
