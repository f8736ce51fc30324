// Resource paths that code names as constants, with their kinds, so a tool
// can check that an assets folder holds every one of them.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct NamedResource {
    const char* path;  // under the resource root, without suffix
    const char* kind;  // as registered with the resource loader ("template", "atlas", ...)
};

// The entries of `list` the current engine's resource root lacks, as "path (kind)".
std::vector<std::string> MissingResources(const std::vector<NamedResource>& list);

}  // namespace engine
