// Gesture templates stored as XML: a root element with a Name attribute,
// Stroke elements in drawing order, each holding Point elements with X and Y
// written in the C locale (other attributes, such as a time, are ignored):
//
//   <Gesture Name="circle">
//     <Stroke><Point X="0.5" Y="0" /><Point X="1" Y="0.5" /></Stroke>
//   </Gesture>
//
// Strokes are numbered 0, 1, ... in file order. Bundled and persistent
// templates are read the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gesture/PointCloudRecognizer.h"

namespace engine {

// None, with one error line naming `source`, when the bytes do not parse, the
// root has no Name, a point lacks a readable X or Y, or there is no point.
std::optional<GestureTemplate> ReadGestureTemplate(std::span<const std::uint8_t> bytes, std::string_view source);
std::optional<GestureTemplate> ReadGestureTemplateFile(const std::string& path);

// Every "*.xml" file directly inside `dir`, by file name; files that fail are
// skipped with their log line and the others load. A missing folder gives none.
std::vector<GestureTemplate> LoadGestureTemplates(const std::string& dir);

}  // namespace engine
