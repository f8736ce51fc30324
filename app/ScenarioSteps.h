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

// Each returns why it could not run (its target or arguments not found), or "".
std::string RunCall(const nlohmann::json& s);
std::string RunTransform(const nlohmann::json& s);
std::string RunActive(const nlohmann::json& s);
std::string RunEnabled(const nlohmann::json& s);
// Always writes a "query" line; `found` false when the target is missing.
void RunQuery(const nlohmann::json& s);

// "sceneLoad" and "resourceLoadFrames" of the settings; what is wrong, or "".
std::string ApplyLoadSettings(const nlohmann::json& settings, engine::Engine& e);

}  // namespace app
