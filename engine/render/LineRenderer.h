// A polyline with a width and a colour running from its start to its end.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    static constexpr int kMaxPositions = 100000;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; a count outside 0..kMaxPositions logs and changes nothing.
    void SetPositionCount(int count);
    // An index outside the line logs; reading gives the origin.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 p);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    // Replaces every point and the count.
    void SetPositions(std::vector<Vector3> points);

    float startWidth = 1;
    float endWidth = 1;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Stored only: the debug picture draws plain segments.
    int numCapVertices = 0;
    int numCornerVertices = 0;
    // Points are world positions; otherwise they move with the object.
    bool useWorldSpace = true;
    bool loop = false;

    // The points in local space, widened by half the larger width.
    Bounds localBounds() const override;
    void DrawDebug(DebugCanvas& canvas) const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
