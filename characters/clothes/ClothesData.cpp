/*
 * Turns the garment table's JSON text into a SerClothesData and derives outfit names from sprite
 * names. Read checks the size, then the root, then passes each row through RowFault before binding
 * it. Accepted rows gather in a local table that replaces the output only at the end, so a failed
 * read leaves the caller's table untouched.
 */
#include "characters/clothes/ClothesData.h"

#include "engine/log/Log.h"

namespace ClothesTable {

namespace {

using Json = nlohmann::ordered_json;

// Why the row cannot be read, or empty when it is a well-formed record.
std::string RowFault(const Json& row) {
    if (!row.is_object()) return "not an object";
    if (auto kind = row.find("clothesType"); kind != row.end()) {
        ::clothesType parsed{};
        // The kind may be a number or a name, so 1 and "dress" both pass; 1.0 is not an integer to
        // the JSON library and is refused. A missing kind is no fault and keeps the default,
        // normal.
        bool ok = kind->is_number_integer() ? engine::TryEnumFromInt(kind->get<long long>(), parsed)
                  : kind->is_string()       ? engine::TryParseEnum(kind->get<std::string>(), parsed)
                                            : false;
        if (!ok) return "clothesType is neither normal (0) nor dress (1)";
    }
    auto dic = row.find("clothesPosDic");
    // A row without parts counts as well formed and is kept with an empty part map.
    if (dic == row.end()) return {};
    if (!dic->is_object()) return "clothesPosDic is not an object";
    for (const auto& [part, piece] : dic->items()) {
        BodyEnum which{};
        if (!engine::TryParseEnum(part, which)) return "\"" + part + "\" is not a clothes part";
        if (!piece.is_object()) return part + " is not an object";
        auto spr = piece.find("sprName");
        if (spr != piece.end() && !spr->is_string()) return part + ".sprName is not a text";
        auto pos = piece.find("clothesPos");
        // Position and axes are optional: a missing one is accepted, and only a value of the wrong
        // type makes the row faulty.
        if (pos == piece.end()) continue;
        if (!pos->is_object()) return part + ".clothesPos is not an object";
        for (const char* axis : {"x", "y"}) {
            auto v = pos->find(axis);
            if (v != pos->end() && !v->is_number()) return part + ".clothesPos." + axis + " is not a number";
        }
    }
    return {};
}

}  // namespace

bool Read(std::string_view text, SerClothesData& out) {
    // Tested before parsing, so an oversized text costs no parse. Exactly 4194304 bytes still
    // passes.
    if (text.size() > kMaxBytes) {
        engine::LogError("ClothesData: " + std::to_string(text.size()) + " bytes is over the cap of " +
                         std::to_string(kMaxBytes) + "; nothing read");
        return false;
    }
    Json root;
    if (!engine::ParseJson(text, root, "ClothesData")) return false;
    // root.end() doubles as the "not found" mark, so a root that is an array or a number fails the
    // same test as a missing key.
    auto all = root.is_object() ? root.find("AllClothesData") : root.end();
    if (all == root.end() || !all->is_object()) {
        engine::LogError("ClothesData: no AllClothesData object; nothing read");
        return false;
    }
    SerClothesData read;
    for (const auto& [name, row] : all->items()) {
        std::string fault = RowFault(row);
        ClothesData data;
        if (fault.empty() && !engine::FromJsonValue(row, data, engine::JsonReadPolicy::Serializer, "ClothesData"))
            fault = "unreadable";
        if (!fault.empty()) {
            engine::LogError("ClothesData: outfit \"" + name + "\" skipped: " + fault);
            continue;
        }
        read.AllClothesData.Set(name, std::move(data));
    }
    out = std::move(read);
    return true;
}

std::string OutfitName(std::string_view spriteName) {
    // "d1_CBody" gives "d1"; a name without an underscore is returned whole, and one that starts
    // with it gives an empty name.
    return std::string(spriteName.substr(0, spriteName.find('_')));
}

}  // namespace ClothesTable
