// The runner's steps that reach into the game: calls of registered
// operations, transforms, switching objects and components, and queries of
// scene fields and readable state; and the load settings of a run.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace app {

// The component of `o` whose registered type, or one of its bases, is `type`.
engine::Component* FindComponent(engine::GameObject* o, const std::string& type);

// What is wrong with a call, query, transform, active or enabled step, or "".
std::string CheckReachStep(const std::string& op, const nlohmann::json& s);

// Each logs one line and returns false when its target or arguments are not found.
bool RunCall(const nlohmann::json& s);
bool RunTransform(const nlohmann::json& s);
bool RunActive(const nlohmann::json& s);
bool RunEnabled(const nlohmann::json& s);
// Always writes a "query" line; `found` false when the target is missing.
void RunQuery(const nlohmann::json& s);

// "sceneLoad" and "resourceLoadFrames" of the settings; what is wrong, or "".
std::string ApplyLoadSettings(const nlohmann::json& settings, engine::Engine& e);

}  // namespace app
