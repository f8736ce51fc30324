// Records of a skeleton export's JSON text, members by name. The authoring
// tools read skins.default[name][name] to place a part at (x, y).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CSName {
    std::string name;
};

struct CSSlot {
    std::string name;
    std::string bones;
    std::string attachment;
};

struct CSPos {
    float x = 0;
    float y = 0;
    int width = 0;
    int height = 0;
};

struct CSSkins {
    // The export's "default" skin: slot name -> attachment name -> placement.
    std::map<std::string, std::map<std::string, CSPos>> default_;
};

struct CSJson {
    std::map<std::string, std::map<std::string, std::string>> skeleton;
    std::vector<CSName> bones;
    std::vector<CSSlot> slots;
    CSSkins skins;
    std::map<std::string, std::map<std::string, std::string>> animations;

    // Reads an export text. Missing members stay empty and members of the
    // wrong form are skipped; a text that is not a JSON object logs an error,
    // leaves `out` untouched and returns false.
    static bool Parse(std::string_view text, CSJson& out);
};
