/*
 * Builds a named timeline asset with a finite, non-negative duration.
 */
#include "engine/media/TimelineAsset.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<TimelineAsset> TimelineAsset::Create(std::string name, double duration) {
    auto t = std::make_shared<TimelineAsset>();
    t->name = std::move(name);
    // Testing finiteness matters since NaN < 0 is false and would slip through.
    if (!std::isfinite(duration) || duration < 0) {
        LogWarning("TimelineAsset " + t->name + ": duration must be a non-negative number; using 0");
        duration = 0;
    }
    t->duration_ = duration;
    return t;
}

}  // namespace engine
