/*
 * Answers a scenario's HTTP requests from routes in its settings and runs its fetch steps.
 * ApplyHttpSettings switches the engine's HttpClient to the scripted transport and hands it the
 * allowed hosts and the routes, which Route reads one by one. CheckFetchStep vets a step before
 * the run, and RunFetch later starts the request on that same client. Problems come back as text,
 * with an empty string for success.
 */
#include "app/ScenarioHttp.h"

#include <vector>

#include "engine/data/JsonNumber.h"
#include "engine/net/Http.h"

using nlohmann::json;

namespace app {

namespace {

// RunFetch maps these same names to HttpBody values, so a new kind must be added in both places.
const char* kBodyKinds[] = {"text", "bytes", "texture"};

std::string Route(const std::string& url, const json& r, const std::filesystem::path& base,
                  engine::HttpScriptedRoute& out) {
    std::string where = "http." + url;
    if (!r.is_object()) return where + " must be an object";
    // Unknown keys are refused so that a misspelt one, such as "stats", is reported and not
    // silently ignored.
    for (const auto& [k, v] : r.items())
        if (k != "status" && k != "body" && k != "file" && k != "frames") return where + ": unknown key \"" + k + "\"";
    // When the key is absent, out keeps the default status of HttpScriptedRoute; "frames" works
    // the same way.
    if (r.contains("status") && engine::JsonToNumber(r["status"], out.status, 100L, 599L) != engine::NumberError::None)
        return where + ".status must be a whole number from 100 to 599";
    if (r.contains("frames") && engine::JsonToNumber(r["frames"], out.frames, 1, 100000) != engine::NumberError::None)
        return where + ".frames must be a whole number from 1 to 100000";
    if (r.contains("body") && r.contains("file")) return where + ": give \"body\" or \"file\", not both";
    if (r.contains("file")) {
        if (!r["file"].is_string()) return where + ".file must be a string";
        out.file = (base / r["file"].get<std::string>()).string();
    } else if (r.contains("body")) {
        // A JSON body may be written as JSON; a string is sent as it is.
        out.body = r["body"].is_string() ? r["body"].get<std::string>() : r["body"].dump();
    }
    return {};
}

}  // namespace

std::string ApplyHttpSettings(const json& settings, const std::filesystem::path& base, engine::Engine& e) {
    engine::HttpClient& client = e.GetService<engine::HttpClient>();
    // Comes before the early returns, so a scenario without any HTTP settings is switched over
    // too.
    client.UseScriptedTransport();
    if (settings.contains("httpAllowedHosts")) {
        const json& hosts = settings["httpAllowedHosts"];
        if (!hosts.is_array()) return "httpAllowedHosts must be a list of host names";
        std::vector<std::string> names;
        for (const auto& h : hosts) {
            if (!h.is_string()) return "httpAllowedHosts must be a list of host names";
            names.push_back(h.get<std::string>());
        }
        client.SetAllowedHosts(std::move(names));
    }
    if (!settings.contains("http")) return {};
    const json& routes = settings["http"];
    if (!routes.is_object()) return "http must be an object of URL: route";
    for (const auto& [url, r] : routes.items()) {
        engine::HttpScriptedRoute route;
        // Routes before a bad one are already scripted by then; RunScenario stops on the returned
        // text.
        if (std::string problem = Route(url, r, base, route); !problem.empty()) return problem;
        client.Script(url, std::move(route));
    }
    return {};
}

std::string CheckFetchStep(const json& s) {
    if (!s.contains("url") || !s["url"].is_string()) return "a fetch needs \"url\" (a string)";
    if (s.contains("as")) {
        bool known = false;
        // A value that is not a string equals none of the names, so "as": 5 is refused here.
        for (const char* k : kBodyKinds) known = known || s["as"] == k;
        if (!known) return "\"as\" must be \"text\", \"bytes\" or \"texture\"";
    }
    if (s.contains("serverChosen") && !s["serverChosen"].is_boolean()) return "\"serverChosen\" must be true or false";
    return {};
}

std::string RunFetch(const json& s, engine::Engine& e) {
    engine::HttpOptions o;
    std::string as = s.value("as", std::string("text"));
    o.body = as == "bytes" ? engine::HttpBody::Bytes : as == "texture" ? engine::HttpBody::Texture : engine::HttpBody::Text;
    o.serverChosen = s.value("serverChosen", false);
    e.GetService<engine::HttpClient>().Get(s["url"].get<std::string>(), o);
    // The request is only started, so a response that fails later does not fail the step.
    return {};
}

}  // namespace app
