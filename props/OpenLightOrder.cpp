/*
 * A tap flips isLighting, starts a coroutine that switches the lamps in list order, and changes
 * the global light once. canClick stays false while the lamps are changing, so two runs started by
 * taps do not overlap. Start uses the same coroutine to bring the lamps to the initial state,
 * without a sound or a light change.
 */
#include "props/OpenLightOrder.h"

#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "play/MyGlobalLight.h"

void OpenLightOrder::Start() {
    OpenCloseLight(isLighting, 0);
    OnMouseClick.Add(this, &OpenLightOrder::OnClick);
}

void OpenLightOrder::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::clickLight, false);
    isLighting = !isLighting;
    OpenCloseLight(isLighting, spacing);
    // isLighting is already flipped, so true is passed when the row goes dark, matching
    // OpenLight_Spine.
    if (MyGlobalLight* light = MyGlobalLight::Instance()) light->ChangeLight(!isLighting, 1);
}

void OpenLightOrder::OpenCloseLight(bool isOpen, float spacing) {
    engine::Routine routine = Toggle(engine::Ref<OpenLightOrder>(this), isOpen, spacing);
    CoroutineUtils::StartCoroutine_z(std::move(routine));
}

engine::Routine OpenLightOrder::Toggle(engine::Ref<OpenLightOrder> self, bool isOpen, float spacing) {
    if (!self) co_return;
    self->canClick = false;
    // A copy, so the loop does not depend on the component's own list while it is suspended.
    const std::vector<engine::Ref<engine::GameObject>> lamps = self->lightObjs;
    for (const engine::Ref<engine::GameObject>& lamp : lamps) {
        if (engine::GameObject* o = lamp.Get()) o->SetActive(isOpen);
        // A zero spacing still takes one frame a lamp. The wait is named: a
        // temporary inside co_await is not reliably destroyed once by GCC 12.
        engine::Wait next = spacing > 0 ? engine::WaitForSeconds(spacing) : engine::NextFrame();
        // Also waits after the last lamp: five lamps at 0.2 seconds block clicks for about one
        // second.
        co_await next;
        if (!self) co_return;
    }
    self->canClick = true;
}
