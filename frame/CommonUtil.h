// Static helpers for picture taps, scene loading and the system language.
// Instances do nothing.
#pragma once

#include <string>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"

namespace Util {

class CommonUtil : public engine::Component {
public:
    // True when the primary button went down in this frame and the pointer's
    // world point, at the picture's depth, lies inside the picture's bounds.
    static bool SpriteBtn(const engine::Renderer* picture);
    // The point lies within the picture's horizontal extent.
    static bool PointBoxSameColumn(const engine::Renderer* SR, engine::Vector3 point);
    // Loads that engine scene in place of the current one.
    static void ToScene(const std::string& SceneName);
    // Scenes are known by name only here; an index logs and loads nothing.
    static void ToScene(int SceneIndex);
    // The system language is "ChineseSimplified", "ChineseTraditional" or "Chinese".
    static bool IsChinese();
};

}  // namespace Util
