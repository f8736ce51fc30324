// A location's miniature play set: the floors (convex ranges) that tiny items
// are dragged on, the parent and sorting they take while dragged. Characters
// read the ranges on every drag frame to show themselves at half size.
#pragma once

#include <vector>

#include "engine/core/Core.h"

class ScenePlayItem : public engine::Component {
public:
    static constexpr const char* kNoRange = "无法确定须限制在哪个范围里";
    static constexpr const char* kNonConvex = "Polygon is non-convex";
    static constexpr const char* kNoIntersection = "在这个范围内没有交集";

    engine::Ref<engine::GameObject> dragInMiniPar;
    int dragInMiniSorting = 5;
    // One parent per range: its children, in order, are the outline's corners,
    // its own position the range's centre.
    std::vector<engine::Ref<engine::GameObject>> miniPlayRangePar;
    // World (x, y) outlines, one per range parent; a parent with fewer than
    // three corners keeps an empty outline, so indices still match.
    std::vector<std::vector<engine::Vector2>> miniPlayRange;

    // The current location's set: the one enabled last and still enabled.
    // Kept by enabling rather than looked up, since characters ask on every
    // drag frame and most locations have none.
    static ScenePlayItem* Instance();

    void OnEnable() override;
    void OnDisable() override;
    // Builds the ranges.
    void Start() override;

    // The ranges, built on first use.
    const std::vector<std::vector<engine::Vector2>>& Ranges();
    // The first range whose outline holds the point (the outline itself
    // included); -1 when none does.
    int RangeAt(engine::Vector2 point);
    // Where an item dragged to `point` goes: `p0Index` becomes the range that
    // holds it, or stays; the point is pulled back along the line from that
    // range's centre onto its outline. False, with one log line, when no
    // range was ever found: the item stays where it is.
    bool Clamp(engine::Vector3 point, int& p0Index, engine::Vector3& placed);

private:
    static inline engine::Ref<ScenePlayItem> instance_;
    bool built_ = false;
};
