/*
 * Turns the text of a skeleton export into typed records. Parse fills a local CSJson from the root
 * object's members, with the file-local readers coercing each value, and moves it into the
 * caller's object as the last step. Inside the root, a value of the wrong type becomes an empty
 * string, a zero or a skipped entry, so only a text that fails to parse or a root that is not an
 * object makes Parse fail.
 */
#include "frame/CSJson.h"

#include "engine/data/Json.h"
#include "engine/data/JsonNumber.h"
#include "engine/log/Log.h"

using Json = nlohmann::ordered_json;

namespace {

// Scalars as their text, so numbers and flags in string maps are kept.
bool ScalarText(const Json& j, std::string& out) {
    // A string is taken without its quotes, while dump() turns 12 into "12" and true into "true".
    // Null, arrays and objects return false and leave `out` as it was.
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_number() || j.is_boolean()) out = j.dump();
    else return false;
    return true;
}

// A missing key, a null and a nested value all come back as an empty string, just like a stored
// empty one.
std::string Str(const Json& obj, const char* key) {
    std::string s;
    if (obj.is_object()) {
        auto it = obj.find(key);
        if (it != obj.end()) ScalarText(*it, s);
    }
    return s;
}

template <class T>
T Num(const Json& obj, const char* key) {
    if (!obj.is_object()) return T{};
    auto it = obj.find(key);
    T out{};
    // Out of range or fractional where a whole number is due reads as the default, like a missing key.
    if (it != obj.end()) engine::JsonToNumber(*it, out);
    return out;
}

void ReadStringMaps(const Json& j, const char* what, std::map<std::string, std::map<std::string, std::string>>& out) {
    // Null is what Parse's member() hands over for an absent key, so a missing map passes silently
    // while a wrong type is logged.
    if (j.is_null()) return;
    if (!j.is_object()) {
        engine::LogWarning(std::string("CSJson: \"") + what + "\" is not an object; skipped");
        return;
    }
    for (auto& [outer, inner] : j.items()) {
        if (!inner.is_object()) continue;
        // Creates the outer entry before its values are read, so an inner object without scalar
        // values is still listed, as an empty map.
        auto& dst = out[outer];
        for (auto& [key, value] : inner.items()) {
            std::string s;
            if (ScalarText(value, s)) dst[key] = s;
        }
    }
}

}  // namespace

bool CSJson::Parse(std::string_view text, CSJson& out) {
    Json root;
    if (!engine::ParseJson(text, root, "skeleton export")) return false;
    if (!root.is_object()) {
        engine::LogError("CSJson: the skeleton export is not a JSON object");
        return false;
    }
    CSJson r;
    auto member = [&](const char* key) -> const Json& {
        // One static null gives the lambda something lasting to return by reference when the key
        // is missing; a plain local would dangle.
        static const Json none;
        auto it = root.find(key);
        return it == root.end() ? none : *it;
    };
    ReadStringMaps(member("skeleton"), "skeleton", r.skeleton);
    ReadStringMaps(member("animations"), "animations", r.animations);
    // Each array element yields one record, with empty fields where it lacks them, so indexes keep
    // matching the export's array.
    if (const Json& bones = member("bones"); bones.is_array())
        for (const auto& b : bones) r.bones.push_back({Str(b, "name")});
    if (const Json& slots = member("slots"); slots.is_array())
        for (const auto& s : slots) r.slots.push_back({Str(s, "name"), Str(s, "bones"), Str(s, "attachment")});
    if (const Json& skins = member("skins"); skins.is_object()) {
        auto it = skins.find("default");
        if (it != skins.end() && it->is_object()) {
            for (auto& [slot, attachments] : it->items()) {
                if (!attachments.is_object()) continue;
                auto& dst = r.skins.default_[slot];
                // An attachment whose value is not an object still gets an entry, with all four
                // fields 0, because Num returns T{} for it.
                for (auto& [name, pos] : attachments.items())
                    dst[name] = {Num<float>(pos, "x"), Num<float>(pos, "y"), Num<int>(pos, "width"),
                                 Num<int>(pos, "height")};
            }
        }
    }
    out = std::move(r);
    return true;
}
