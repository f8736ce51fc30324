// Uniform grid over the world x-y boxes of colliders, so a query visits the
// colliders near it rather than all of them. Boxes are moved one by one as
// their colliders change; the grid's cells are fixed at the last rebuild and
// boxes beyond them fall into the border cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class BroadPhase {
public:
    struct Box {
        Vector2 lo, hi;
        bool operator==(const Box&) const = default;
    };

    // Starts over with one box per entry, entries numbered in list order.
    void Rebuild(const std::vector<Box>& boxes);
    void Move(std::size_t entry, const Box& box);
    std::size_t size() const { return boxes_.size(); }
    const Box& box(std::size_t entry) const { return boxes_[entry]; }
    // A box holding every entry's box (it may be larger).
    const Box& extent() const { return extent_; }

    // Entries whose box may meet the query box, ascending and each once.
    // False when the query covers too much of the grid to be worth it; the
    // caller then visits every entry.
    bool Query(Box query, std::vector<std::uint32_t>& out);

private:
    struct CellRange {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool wide = false;
        bool operator==(const CellRange&) const = default;
    };
    CellRange RangeOf(const Box& b) const;
    int CellX(float x) const;
    int CellY(float y) const;
    void Insert(std::uint32_t entry, const CellRange& r);
    void Erase(std::uint32_t entry, const CellRange& r);

    std::vector<Box> boxes_;
    std::vector<CellRange> ranges_;
    std::vector<std::vector<std::uint32_t>> cells_;
    // Boxes spanning many cells (a floor, a wall) are kept aside and always returned.
    std::vector<std::uint32_t> wide_;
    std::vector<std::uint32_t> marks_;
    std::uint32_t mark_ = 0;
    Box extent_;
    Vector2 origin_, cellSize_{1, 1};
    int width_ = 1, height_ = 1;
};

}  // namespace engine
