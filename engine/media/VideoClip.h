// A video clip as the stand-in sees it: a name and a length.
#pragma once

#include <memory>
#include <string>

#include "engine/asset/Asset.h"

namespace engine {

class VideoClip : public Asset {
public:
    // A negative or non-finite length logs and reads 0.
    static std::shared_ptr<VideoClip> Create(std::string name, double length, double frameRate = 30);

    double length() const { return length_; }
    double frameRate() const { return frameRate_; }

private:
    double length_ = 0;
    double frameRate_ = 30;
};

}  // namespace engine
