/*
 * Moves the sprite to the mouse while isDrag holds. Each frame turns the mouse position into world
 * space, tests a new press against the sprite's bounds, moves, and only then looks for the
 * release.
 */
#include "frame/SpriteDrag.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"

namespace Util {

void SpriteDrag::Start() { sprite_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>()); }

void SpriteDrag::Update() {
    engine::Camera* cam = engine::Camera::main();
    engine::SpriteRenderer* sr = sprite_.Get();
    if (!cam || !sr) return;
    engine::Vector3 m = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Bounds b = sr->bounds();
        engine::Vector3 p(m.x, m.y, 0);
        // Flat sprites: only x and y decide.
        if (p.x >= b.min().x && p.x <= b.max().x && p.y >= b.min().y && p.y <= b.max().y) {
            isDrag = true;
            engine::LogInfo("SpriteDrag: " + std::to_string(m.x) + ", " + std::to_string(m.y));
        }
    }
    // Puts the sprite's own position at the mouse plus offset, so it jumps there on the press.
    if (isDrag) transform()->SetPosition({m.x + offset.x, m.y + offset.y, 0});
    if (engine::Input::GetMouseButtonUp(0)) isDrag = false;
}

}  // namespace Util
