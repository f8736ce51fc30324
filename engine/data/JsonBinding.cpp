/*
 * Keeps the path to the value being read and one pending failure reason, from which the warnings
 * of a read are built. Codecs push a part before reading a nested value and pop it afterwards. A
 * codec notes a failure with Fail or Mismatch, and a Report method later logs and clears it.
 */
#include "engine/data/JsonBinding.h"

#include "engine/log/Log.h"

namespace engine {

void JsonReadContext::Push(std::string_view member) { path_.emplace_back(member); }

void JsonReadContext::PushIndex(std::size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }

void JsonReadContext::Pop() {
    if (!path_.empty()) path_.pop_back();
}

std::string JsonReadContext::Path() const {
    if (path_.empty()) return "(root)";
    std::string out;
    for (const auto& part : path_) {
        // Index parts attach without a dot: "a", "[2]", "b" gives "a[2].b".
        if (!out.empty() && part.front() != '[') out += '.';
        out += part;
    }
    return out;
}

void JsonReadContext::Fail(std::string_view why) {
    // The innermost reason is the useful one; outer levels only pass the failure up.
    if (failure_.empty()) failure_ = "'" + Path() + "' " + std::string(why);
}

void JsonReadContext::Mismatch(std::string_view expected, const nlohmann::ordered_json& found) {
    Fail("expects " + std::string(expected) + ", found " + found.type_name());
}

void JsonReadContext::Warn(std::string_view what) {
    LogWarning("JSON: '" + Path() + "' " + std::string(what));
}

void JsonReadContext::ReportMemberFailure() {
    LogWarning("JSON: member '" + Path() + "' keeps its default: " + failure_);
    // Fail fills only an empty slot, so without this the next failure would be logged with the old
    // reason.
    failure_.clear();
}

void JsonReadContext::ReportRootFailure(std::string_view what) {
    LogWarning("JSON: " + SanitizeUtf8(what) + " was not read, target left unchanged: " + failure_);
    failure_.clear();
}

}  // namespace engine
