// Random points inside a pond outline for the fish movers: drawn uniformly
// from a rectangle until one falls inside the outline.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace movers {

// An outline that misses its rectangle would otherwise be tried forever.
inline constexpr int kMaxOutlineTries = 1000;

// A point (z 0) inside `outline` drawn from the rectangle with opposite corners
// a and b. After kMaxOutlineTries misses, or with fewer than three outline
// points, it logs one line naming `who` and gives the outline's first point,
// or `fallback` when the outline is empty.
engine::Vector3 RandomPointInOutline(const std::vector<engine::Vector2>& outline, engine::Vector2 a,
                                     engine::Vector2 b, engine::Vector3 fallback, const std::string& who);

// (x, y) of each object, in world space or in its parent's space; missing objects are left out.
std::vector<engine::Vector2> OutlineOf(const std::vector<engine::Ref<engine::GameObject>>& points, bool world);

}  // namespace movers
