/*
 * Builds a video clip asset whose length is finite and at least 0.
 */
#include "engine/media/VideoClip.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<VideoClip> VideoClip::Create(std::string name, double length, double frameRate) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    if (!std::isfinite(length) || length < 0) {
        LogWarning("VideoClip " + clip->name + ": length must be a non-negative number; using 0");
        length = 0;
    }
    clip->length_ = length;
    // Unlike a bad length, a rate of 0, below 0 or non-finite becomes 30 without a warning.
    clip->frameRate_ = std::isfinite(frameRate) && frameRate > 0 ? frameRate : 30;
    return clip;
}

}  // namespace engine
