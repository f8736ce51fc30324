/*
 * Supplies the names and sprites of the tools from a CSV table and answers two small requests
 * beside it: logging a correct use and testing which UI lies under a point. The table is built on
 * the first call to LToolPropDic or Prop. BuildTable parses the text with ReadCsv, fills gaps with
 * member names and adds the sprites last, so every tool ends up with an entry.
 */
#include "play/LtoolGlobal.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "frame/DontDestory.h"
#include "services/MyFlurry.h"

namespace {

constexpr std::size_t kMaxTableBytes = 1 << 20;

// The result is a view into the caller's text and must not outlive it; text of blanks alone gives
// an empty view.
std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

const std::string& LtoolGlobal::LtoolProp::Name_Language() const { return DontDestory::Iszh() ? name_zh : name_en; }

// Inside quotes commas and line breaks belong to the field and a doubled quote stands for one, so
// a,"b ""c"", d" gives the two fields a and b "c", d. A quote left open runs to the end of the
// text.
std::vector<std::vector<std::string>> LtoolGlobal::ReadCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool any = false;
    auto endRow = [&] {
        // A blank line has left no trace in any of the three and is dropped, while a line holding
        // just "" has set any and gives a row with one empty field.
        if (any || !field.empty() || !row.empty()) {
            row.push_back(std::move(field));
            rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        any = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            if (c != '"') field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"') field += text[++i];
            else quoted = false;
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            any = true;
        } else if (c == '\n') {
            endRow();
        } else if (c != '\r') {
            field += c;
        }
    }
    endRow();
    return rows;
}

const std::map<LToolsEnum, LtoolGlobal::LtoolProp>& LtoolGlobal::LToolPropDic() {
    // An empty map means not built yet. BuildTable leaves an entry for every tool, so it runs
    // once.
    if (_lToolPropDic.empty()) BuildTable();
    return _lToolPropDic;
}

const LtoolGlobal::LtoolProp& LtoolGlobal::Prop(LToolsEnum tool) {
    LToolPropDic();
    // Indexing adds a blank entry for a value outside the enum, so the reference is always valid,
    // and later insertions into the map do not move it.
    return _lToolPropDic[tool];
}

void LtoolGlobal::BuildTable() {
    std::string text = textAsset ? textAsset->text : std::string();
    if (!textAsset) engine::LogError("LtoolGlobal: no tool table; tools go by their member names");
    if (text.size() > kMaxTableBytes) {
        engine::LogError("LtoolGlobal: the tool table is over " + std::to_string(kMaxTableBytes) + " bytes; not read");
        text.clear();
    }
    std::vector<std::vector<std::string>> rows = ReadCsv(std::string(Trim(text)));
    // Row 0 is the heading and is skipped. Of two rows for one tool the first counts.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& r = rows[i];
        LToolsEnum tool{};
        std::string where = "LtoolGlobal: tool table line " + std::to_string(i + 1);
        if (r.size() < 3) {
            engine::LogWarning(where + " has fewer than three fields; skipped");
        } else if (!engine::TryParseEnum(Trim(r[0]), tool)) {
            engine::LogWarning(where + " names no tool \"" + r[0] + "\"; skipped");
        } else if (_lToolPropDic.count(tool)) {
            engine::LogWarning(where + " names " + r[0] + " again; skipped");
        } else {
            _lToolPropDic[tool] = LtoolProp{nullptr, std::string(Trim(r[1])), std::string(Trim(r[2]))};
        }
    }
    // Tools without a usable row show their member name in both languages; with no table at all,
    // that is all of them.
    std::string missing;
    for (LToolsEnum t : engine::EnumValues<LToolsEnum>()) {
        if (_lToolPropDic.count(t)) continue;
        std::string name(engine::EnumName(t));
        _lToolPropDic[t] = LtoolProp{nullptr, name, name};
        missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty()) engine::LogWarning("LtoolGlobal: the tool table lacks " + missing);
    // Sprites come after the names because both steps above write whole entries with a null
    // sprite. If tSprs lists a tool twice, the later sprite stays.
    for (const LtoolSpr& s : tSprs) _lToolPropDic[s.toolEnum].spr = s.spr;
}

void LtoolGlobal::UsedLTool(LToolsEnum tool) { MyFlurry::LogEvent(std::string(engine::EnumName(tool)) + "_使用正确"); }

bool LtoolGlobal::IsPointerHitTargetUI(engine::Vector2 screenPoint, const std::vector<std::string>& targetNames) {
    std::vector<engine::RaycastResult> hits;
    DontDestory::IsPointerHitUI(screenPoint, hits);
    // Looks through all hits, not just the topmost, so a target covered by other UI still counts
    // if it is among them. Names must match exactly.
    return std::any_of(hits.begin(), hits.end(), [&](const engine::RaycastResult& h) {
        const engine::GameObject* o = h.object();
        return o && std::find(targetNames.begin(), targetNames.end(), o->name()) != targetNames.end();
    });
}
