// Scenario files through the runner. Inputs that would write files (snapshots) or run long are
// skipped: the reader and the checks are the target, not a ten-million-frame replay.
#include <sstream>

#include "app/Scenario.h"
#include "engine/data/JsonRead.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr double kMaxFuzzFrames = 600;

bool Runnable(const nlohmann::json& doc) {
    if (!doc.is_object()) return true;  // refused by the runner before it runs anything
    auto small = [](const nlohmann::json& j) { return !j.is_number() || j.get<double>() <= kMaxFuzzFrames; };
    if (doc.contains("frames") && !small(doc["frames"])) return false;
    if (doc.contains("seconds") && !small(doc["seconds"])) return false;
    if (doc.contains("steps") && doc["steps"].is_array()) {
        for (const auto& s : doc["steps"]) {
            if (!s.is_object()) continue;
            if (s.contains("do") && s["do"] == "snapshot") return false;
            if (s.contains("frame") && !small(s["frame"])) return false;
            if (s.contains("time") && !small(s["time"])) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json doc;
    if (engine::ParseUntrustedJson(fuzz::Text(data, size), doc) && !Runnable(doc)) return 0;
    auto file = fuzz::WriteScratch("scenario.json", fuzz::Text(data, size));
    std::ostringstream out, err;
    app::RunScenario(file.string(), out, err);
    fuzz::DropLogs();
    return 0;
}
