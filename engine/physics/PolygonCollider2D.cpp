/*
 * Stores the closed outlines of a 2D polygon in local space and turns them into world outlines on
 * request. The setters write paths_ directly and then note a shape edit, because plain vectors do
 * not report changes as ShapeValue does; without the note the broad phase would keep old bounds.
 * Setters that take points also warn about paths too short to enclose an area.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

// A pentagon of about unit size, as a freshly added polygon has.
PolygonCollider2D::PolygonCollider2D()
    : paths_{
          {{0, 0.5f}, {-0.4755f, 0.1545f}, {-0.2939f, -0.4045f}, {0.2939f, -0.4045f}, {0.4755f, 0.1545f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        LogError("PolygonCollider2D.SetPathCount: negative count " + std::to_string(count));
        return;
    }
    // Added paths are empty, which counts as unset, so no warning is needed.
    paths_.resize(static_cast<std::size_t>(count));
    ShapeEdits::Note();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        LogError("PolygonCollider2D.GetPath: index " + std::to_string(index) + " is out of range");
        return {};
    }
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        LogError("PolygonCollider2D.SetPath: index " + std::to_string(index) + " is out of range");
        return;
    }
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeEdits::Note();
    WarnShortPaths();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vector2>> paths) {
    paths_ = std::move(paths);
    ShapeEdits::Note();
    WarnShortPaths();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Makes room for the first path when there is none; further paths stay as they are.
    if (paths_.empty()) paths_.resize(1);
    paths_[0] = std::move(points);
    ShapeEdits::Note();
    WarnShortPaths();
}

int PolygonCollider2D::GetTotalPointCount() const {
    int n = 0;
    for (const auto& p : paths_) n += static_cast<int>(p.size());
    return n;
}

void PolygonCollider2D::WarnShortPaths() const {
    // One or two points cannot bound an area; such a path stays stored and is only reported.
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (!paths_[i].empty() && paths_[i].size() < 3) {
            std::string owner = gameObject() ? gameObject()->name() : std::string("(unattached)");
            LogWarning("PolygonCollider2D on " + owner + ": path " + std::to_string(i) + " has " +
                       std::to_string(paths_[i].size()) + " points; it is ignored");
        }
}

void PolygonCollider2D::WorldShape(Shape2D& out) const {
    Affine2D w = WorldAffine();
    out.kind = Shape2D::Kind::Outlines;
    out.paths.resize(paths_.size());
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        // Clearing instead of replacing lets a reused output shape keep its memory.
        out.paths[i].clear();
        // The offset is added before the transform is applied, so it turns and scales with the
        // object.
        for (Vector2 p : paths_[i]) out.paths[i].push_back(w(offset.get() + p));
    }
}

void PolygonCollider2D::ShapeValues(std::vector<float>& out) const {
    Collider2D::ShapeValues(out);
    for (const auto& path : paths_) {
        // The count keeps [a b][c] apart from [a][b c].
        out.push_back(static_cast<float>(path.size()));
        for (Vector2 p : path) {
            out.push_back(p.x);
            out.push_back(p.y);
        }
    }
}

}  // namespace engine
