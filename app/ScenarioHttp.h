// The runner's HTTP: every run answers requests through the scripted
// transport, from the "http" routes of its settings, so a scenario that
// fetches replays the same on every run; and the "fetch" step.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"

namespace app {

// "http" and "httpAllowedHosts" of the settings; file bodies are found beside
// the scenario. What is wrong, or "".
std::string ApplyHttpSettings(const nlohmann::json& settings, const std::filesystem::path& base, engine::Engine& e);

// What is wrong with a fetch step, or "".
std::string CheckFetchStep(const nlohmann::json& s);
// Starts the GET; its "http" trace line follows when it completes.
std::string RunFetch(const nlohmann::json& s, engine::Engine& e);

}  // namespace app
