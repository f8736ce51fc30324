// 2D polygon collider: one or more closed paths. Paths combine even-odd, so a
// path inside another cuts a hole.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    std::vector<Vector2> GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }
    void SetPaths(std::vector<std::vector<Vector2>> paths);
    // The first path ("points" in scene files).
    std::vector<Vector2> points() const { return paths_.empty() ? std::vector<Vector2>{} : paths_[0]; }
    void SetPoints(std::vector<Vector2> points);
    int GetTotalPointCount() const;

    void WorldShape(Shape2D& out) const override;

protected:
    void ShapeValues(std::vector<float>& out) const override;

private:
    void WarnShortPaths() const;
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
