// Reads scene and template files (JSON) into objects; copies subtrees for
// Instantiate. See docs/asset-format.md.
#pragma once

#include <memory>
#include <string>

#include "engine/asset/Registry.h"
#include "engine/core/Scene.h"

namespace engine {

// Most objects one scene or template file may build, every copy of a template counted; a file
// over it is refused, so a fan-out of templates placing templates cannot exhaust memory.
inline constexpr std::size_t kMaxObjectsPerFile = 100000;
// Deepest object tree a file may build, templates included; keeps every walk over it shallow.
inline constexpr int kMaxTreeDepth = 256;

class SceneReader {
public:
    // Builds the roots of a scene document into `scene` (not yet activated).
    static bool BuildScene(Scene& scene, const Json& doc, ReadContext& ctx);
    // Builds a template document (exactly one root) as a detached tree.
    static std::unique_ptr<GameObject> BuildTemplate(const Json& doc, ReadContext& ctx);
    // Reads a file and parses it by the untrusted-JSON policy; a file that cannot be used logs one
    // line and returns false, with the reason ("larger than the ...-byte cap") in `error`.
    static bool ReadJsonFile(const std::string& file, Json& out, std::string* error = nullptr);
    // Copies a subtree: registered fields only, references inside it remapped.
    static std::unique_ptr<GameObject> Clone(const GameObject& src, CopyContext& ctx);
    // Reads one node (and its children) detached. Walks the tree with its own stack.
    static std::unique_ptr<GameObject> BuildNode(const Json& node, ReadContext& ctx);
    // Applies "f" values to a component; unknown fields warn and are skipped.
    static void ReadFields(Component& c, const TypeInfo& info, const Json& f, ReadContext& ctx);
};

// Sets a registered field of a component by name from a JSON value.
bool SetFieldByName(Component& c, const std::string& field, const Json& value, std::string* error = nullptr);
// Reads a registered field for queries; null when unknown.
Json GetFieldByName(const Component& c, const std::string& field, bool* found = nullptr);
// Calls a registered scene method by name (with an optional argument).
bool CallMethodByName(GameObject& obj, const std::string& method, const Json* arg, std::string* error = nullptr);

}  // namespace engine
