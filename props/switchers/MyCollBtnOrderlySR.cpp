/*
 * Start finds the button and the first child's display and shows the picture at step; each click
 * then changes that display. Without a display neither does anything to the pictures.
 */
#include "props/switchers/MyCollBtnOrderlySR.h"

#include "engine/log/Log.h"

void MyCollBtnOrderlySR::Start() {
    collButton = GetComponent<MyCollButton>();
    if (collButton) collButton->OnMouseClick.Add(this, &MyCollBtnOrderlySR::OnClick);
    engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    spriteRenderer = first ? first->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!spriteRenderer) return;
    // step can be set from outside, so it is checked before it is used as an index: 5 with three
    // pictures becomes 0.
    if (step < 0 || step >= static_cast<int>(sprites.size())) {
        engine::LogWarning("MyCollBtnOrderlySR on " + gameObject()->name() + ": no picture " + std::to_string(step) +
                           "; starts at the first");
        step = 0;
    }
    if (!sprites.empty()) spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(step)]);
}

void MyCollBtnOrderlySR::OnClick() {
    if (!spriteRenderer || sprites.empty()) return;
    const int count = static_cast<int>(sprites.size());
    // A random pick may repeat the current picture and leaves step as it was.
    if (isRandom) {
        spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(engine::Random::Range(0, count))]);
        return;
    }
    // With three pictures, step 2 gives (2 + 1) % 3 = 0, the first again.
    step = (step + 1) % count;
    spriteRenderer->SetSprite(sprites[static_cast<std::size_t>(step)]);
}
