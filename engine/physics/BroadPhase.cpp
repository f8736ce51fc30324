/*
 * Files boxes in a uniform grid and returns the entries that may overlap a query box. Rebuild
 * fixes the grid's origin and cell size from the finite boxes, Move refiles one entry when its
 * cell range changes, and Query collects from the covered cells plus the wide list. ranges_
 * remembers where each entry is filed, so it has to match the cells at all times.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Cells per side at most; a box covering more cells than this is wide.
constexpr int kMaxSide = 64;
constexpr int kWideCells = 64;

BroadPhase::Box Union(const BroadPhase::Box& a, const BroadPhase::Box& b) {
    return {{std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y)}, {std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y)}};
}

bool Finite(const BroadPhase::Box& b) {
    return std::isfinite(b.lo.x) && std::isfinite(b.lo.y) && std::isfinite(b.hi.x) && std::isfinite(b.hi.y);
}
}  // namespace

void BroadPhase::Rebuild(const std::vector<Box>& boxes) {
    boxes_ = boxes;
    ranges_.assign(boxes.size(), CellRange{});
    marks_.assign(boxes.size(), 0);
    mark_ = 0;
    wide_.clear();
    bool any = false;
    for (const Box& b : boxes) {
        if (!Finite(b)) continue;
        extent_ = any ? Union(extent_, b) : b;
        any = true;
    }
    if (!any) extent_ = {};
    // About one cell per box: 100 boxes make a 10 by 10 grid, while 10,000 are held to 64 by 64.
    int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes.size()))), 1, kMaxSide);
    width_ = height_ = side;
    origin_ = extent_.lo;
    Vector2 span = extent_.hi - extent_.lo;
    // The lower limit avoids division by zero in CellX and CellY when all boxes share one x or y.
    cellSize_ = {std::max(span.x / static_cast<float>(side), 1e-6f), std::max(span.y / static_cast<float>(side), 1e-6f)};
    cells_.assign(static_cast<std::size_t>(width_ * height_), {});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ranges_[i] = RangeOf(boxes[i]);
        Insert(static_cast<std::uint32_t>(i), ranges_[i]);
    }
}

int BroadPhase::CellX(float x) const {
    float c = std::floor((x - origin_.x) / cellSize_.x);
    // Clamped as float first: infinities and far values land on the border.
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(width_ - 1)));
}

int BroadPhase::CellY(float y) const {
    float c = std::floor((y - origin_.y) / cellSize_.y);
    return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(height_ - 1)));
}

BroadPhase::CellRange BroadPhase::RangeOf(const Box& b) const {
    // A box that cannot be placed (infinite, NaN) is kept with the wide ones,
    // outside the extent.
    if (!Finite(b)) return {0, 0, -1, -1, true};
    CellRange r{CellX(b.lo.x), CellY(b.lo.y), CellX(b.hi.x), CellY(b.hi.y), false};
    // Both ends of a range are inclusive. A box over 8 by 8 cells (64) is still filed in the
    // cells; one over 9 by 8 (72) goes to the wide list.
    r.wide = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kWideCells;
    return r;
}

void BroadPhase::Insert(std::uint32_t entry, const CellRange& r) {
    if (r.wide) {
        wide_.push_back(entry);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) cells_[static_cast<std::size_t>(y * width_ + x)].push_back(entry);
}

// Needs the range the entry was filed under, not its new one. The last element fills the gap,
// which changes the order within a cell; Query sorts its result, so that does not show.
void BroadPhase::Erase(std::uint32_t entry, const CellRange& r) {
    auto drop = [entry](std::vector<std::uint32_t>& v) {
        auto it = std::find(v.begin(), v.end(), entry);
        if (it != v.end()) {
            *it = v.back();
            v.pop_back();
        }
    };
    if (r.wide) {
        drop(wide_);
        return;
    }
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) drop(cells_[static_cast<std::size_t>(y * width_ + x)]);
}

void BroadPhase::Move(std::size_t entry, const Box& box) {
    boxes_[entry] = box;
    // The extent only grows here; it shrinks again at the next Rebuild.
    if (Finite(box)) extent_ = Union(extent_, box);
    CellRange r = RangeOf(box);
    // Most of the cost is avoided when a box stays within the same cells, as only its stored
    // coordinates change.
    if (r == ranges_[entry]) return;
    auto e = static_cast<std::uint32_t>(entry);
    Erase(e, ranges_[entry]);
    ranges_[entry] = r;
    Insert(e, r);
}

bool BroadPhase::Query(Box q, std::vector<std::uint32_t>& out) {
    out.clear();
    if (boxes_.empty()) return true;
    // Nothing lies beyond the extent, so the query is cut to it.
    q = {{std::max(q.lo.x, extent_.lo.x), std::max(q.lo.y, extent_.lo.y)},
         {std::min(q.hi.x, extent_.hi.x), std::min(q.hi.y, extent_.hi.y)}};
    // With the query as first argument, std::max and std::min pass a NaN through, so it fails this
    // test and reaches the branch below.
    if (q.lo.x <= q.hi.x && q.lo.y <= q.hi.y) {
        CellRange r = RangeOf(q);
        int cells = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
        // Gives up above a quarter of the grid, with out left empty. On a 10 by 10 grid 25 cells
        // are searched and 30 are not; up to 4 cells are always searched, so tiny grids still
        // answer.
        if (cells * 4 > width_ * height_ && cells > 4) return false;
        // A fresh mark per query saves clearing marks_ each time. When the counter wraps to 0 the
        // old marks are wiped, or they could match again.
        if (++mark_ == 0) {
            std::fill(marks_.begin(), marks_.end(), 0);
            mark_ = 1;
        }
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x)
                for (std::uint32_t e : cells_[static_cast<std::size_t>(y * width_ + x)]) {
                    if (marks_[e] == mark_) continue;
                    marks_[e] = mark_;
                    out.push_back(e);
                }
    } else if (!(q.lo.x > q.hi.x) && !(q.lo.y > q.hi.y)) {
        // NaN in the query: it cannot be placed, so everything is a candidate.
        return false;
    }
    // Added even when the query misses the extent, because boxes with infinite or NaN corners are
    // listed here without being part of it.
    out.insert(out.end(), wide_.begin(), wide_.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

}  // namespace engine
