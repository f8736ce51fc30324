/*
 * Tests pictures against the pointer or a column, passes scene names to the engine and classifies
 * the system language. The functions keep nothing between calls and work from their arguments and
 * the engine's current state. A null picture or an empty scene name is logged and answered with
 * false or no action.
 */
#include "frame/CommonUtil.h"

#include "engine/camera/Camera.h"
#include "engine/data/AppInfo.h"
#include "engine/input/Input.h"

namespace Util {

bool CommonUtil::SpriteBtn(const engine::Renderer* picture) {
    if (!picture) {
        engine::LogError(
            "你调用了精灵按钮，但是精灵参数为空，请检查，你是否传进了一个空的SpriteRender组件");
        return false;
    }
    // Tested before the camera lookup, so a caller polling each frame gets the missing-camera
    // warning only on frames with a press.
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::LogWarning("CommonUtil.SpriteBtn: there is no main camera");
        return false;
    }
    engine::Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    // Contains tests depth as well, so the point is moved to the picture's own z; otherwise the
    // camera's depth could put a correct tap outside the bounds.
    world.z = picture->transform()->position().z;
    return picture->bounds().Contains(world);
}

bool CommonUtil::PointBoxSameColumn(const engine::Renderer* SR, engine::Vector3 point) {
    if (!SR) {
        engine::LogWarning("CommonUtil.PointBoxSameColumn: the picture is none");
        return false;
    }
    // The bounds' own centre height and depth, so only the x extent decides.
    engine::Bounds b = SR->bounds();
    return b.Contains({point.x, b.center.y, b.center.z});
}

void CommonUtil::ToScene(const std::string& SceneName) {
    if (SceneName.empty()) {
        engine::LogError("CommonUtil.ToScene: no scene name given");
        return;
    }
    engine::Engine::Current().LoadScene(SceneName);
}

void CommonUtil::ToScene(int SceneIndex) {
    engine::LogError("CommonUtil.ToScene: scenes are loaded by name; index " + std::to_string(SceneIndex) +
                     " is not loaded");
}

bool CommonUtil::IsChinese() {
    const std::string& lang = engine::AppInfo::Get().systemLanguage;
    return lang == "ChineseSimplified" || lang == "ChineseTraditional" || lang == "Chinese";
}

}  // namespace Util
