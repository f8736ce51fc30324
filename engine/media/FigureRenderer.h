// The mesh renderer skeleton and armature figures draw through.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class GameObject;
class MeshRenderer;

// The object's MeshRenderer, added when missing; one without materials takes
// `materials` (an authored list is kept).
MeshRenderer* EnsureFigureRenderer(GameObject& object, const std::vector<std::shared_ptr<Material>>& materials);

}  // namespace engine
