/*
 * Turns XML bytes into gesture templates, all or nothing for each one: a single bad point drops
 * the whole template. A folder load takes each path in turn, reads it into memory under a size
 * cap, parses the bytes and keeps what comes back. The path doubles as the source name, so a log
 * line tells which file was skipped.
 */
#include "engine/gesture/GestureTemplateReader.h"

#include "engine/data/FileIO.h"
#include "engine/data/Files.h"
#include "engine/log/Log.h"
#include "engine/text/Strings.h"
#include "engine/xml/Xml.h"

namespace engine {

namespace {

void Skip(std::string_view source, const std::string& why) {
    LogError("Gesture template skipped (" + why + "): " + std::string(source));
}

}  // namespace

std::optional<GestureTemplate> ReadGestureTemplate(std::span<const std::uint8_t> bytes, std::string_view source) {
    auto doc = XmlDocument::Parse(bytes, source);
    if (!doc) return std::nullopt;  // the parser logged why
    XmlElement root = doc->root();
    auto name = root.Attribute("Name");
    if (!name || name->empty()) {
        Skip(source, "no Name on the root element");
        return std::nullopt;
    }
    GestureTemplate t;
    t.name = std::string(*name);
    int strokeId = 0;
    for (const auto& stroke : root.Children("Stroke")) {
        for (const auto& point : stroke.Children("Point")) {
            auto x = ParseFloat(point.Attribute("X").value_or(""));
            auto y = ParseFloat(point.Attribute("Y").value_or(""));
            if (!x || !y) {
                // The number counts from 1 across all strokes: with 3 points in the first stroke,
                // a bad second point in the next one is reported as point 5.
                Skip(source, "point " + std::to_string(t.points.size() + 1) + " has no readable X and Y");
                return std::nullopt;
            }
            t.points.push_back({*x, *y, strokeId});
        }
        // A Stroke without points still uses up an id. Gaps do no harm, since the recognizer only
        // compares ids for equality.
        ++strokeId;
    }
    if (t.points.empty()) {
        Skip(source, "no points");
        return std::nullopt;
    }
    return t;
}

std::optional<GestureTemplate> ReadGestureTemplateFile(const std::string& path) {
    std::string bytes;
    switch (ReadFileCapped(path, XmlDocument::kDefaultMaxBytes, bytes)) {
    case FileReadResult::Ok:
        // The span only views `bytes`, which outlives the call. A parse failure returns from here
        // with its own log line, so nothing is logged twice.
        return ReadGestureTemplate(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path);
    case FileReadResult::Missing: Skip(path, "missing file"); break;
    case FileReadResult::TooLarge:
        Skip(path, "larger than " + std::to_string(XmlDocument::kDefaultMaxBytes) + " bytes");
        break;
    case FileReadResult::Failed: Skip(path, "unreadable"); break;
    }
    return std::nullopt;
}

std::vector<GestureTemplate> LoadGestureTemplates(const std::string& dir) {
    std::vector<GestureTemplate> out;
    for (const auto& path : Directory::GetFiles(dir, "*.xml"))
        if (auto t = ReadGestureTemplateFile(path)) out.push_back(std::move(*t));
    return out;
}

}  // namespace engine
