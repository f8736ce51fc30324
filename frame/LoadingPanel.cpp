/*
 * Lowers one value by frame time and uses it both as the picture's alpha and as the test for
 * destruction.
 */
#include "frame/LoadingPanel.h"

void LoadingPanel::Awake() { image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }

void LoadingPanel::Update() {
    if (value_ > 0) value_ -= engine::Time::deltaTime();
    if (engine::Image* img = image_.Get()) img->SetColor(engine::Color(1, 1, 1, value_));
    if (value_ <= 0 && !gameObject()->destroyPending()) engine::object::Destroy(gameObject());
}
