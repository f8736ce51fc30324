// Keyframed curve: Hermite segments between keys, clamped outside them.
#pragma once

#include <vector>

namespace engine {

// Tangents are slopes in value per unit of time; Evaluate multiplies them by the segment length.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys are taken as they come, without sorting, so they must already ascend in time.
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
    float Evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe k);
    int length() const { return static_cast<int>(keys_.size()); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
