// A timeline as the stand-in sees it: a name and a duration. Its tracks are
// scene content that the headless run never evaluates.
#pragma once

#include <memory>
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

class TimelineAsset : public Asset {
public:
    // A negative or non-finite duration logs and reads 0.
    static std::shared_ptr<TimelineAsset> Create(std::string name, double duration);

    double duration() const { return duration_; }

private:
    double duration_ = 0;
};

}  // namespace engine
