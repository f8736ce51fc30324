/*
 * Switches an armature between shown and hidden by testing its owner's x against the camera's view
 * at regular intervals. canPlay carries the state between tests: true means hidden and ready to
 * play, false means shown or not yet ready. The watch runs as a routine on this component, which
 * is why the armature belongs on an object below.
 */
#include "props/players/Main_YiLong.h"

#include "engine/camera/Camera.h"
#include "props/players/PlayerParts.h"

void Main_YiLong::Start() {
    if (!UAC) UAC = players::ArmatureAtOrBelow(this, "Main_YiLong");
    if (UAC && UAC->gameObject() == gameObject())
        engine::LogWarning("Main_YiLong: the armature of " + gameObject()->name() +
                           " is on its own object; hiding it stops the view check");
    StartCoroutine(Watch(engine::Ref<Main_YiLong>(this)));
}

// Static with a counted reference to the figure, so each step can tell whether it still exists.
engine::Routine Main_YiLong::Watch(engine::Ref<Main_YiLong> self) {
    while (self) {
        // A named local: the compiler in use mishandles temporaries inside co_await.
        engine::Wait pause = engine::WaitForSeconds(kCheckSeconds);
        co_await pause;
        if (!self) co_return;
        self->Check();
    }
}

void Main_YiLong::Check() {
    engine::Camera* cam = engine::Camera::main();
    engine::ArmatureComponent* a = UAC.Get();
    if (!cam || !a) return;
    // Only x matters; a figure above or below the view still counts as in it.
    const float left = cam->ViewportToWorldPoint({0, 0, 0}).x;
    const float right = cam->ViewportToWorldPoint({1, 1, 0}).x;
    const float x = transform()->position().x;
    // Ready and inside: the object is switched on before its animation is played. Clearing canPlay
    // keeps later checks from starting it again while the figure stays in view.
    if (canPlay && x > left && x < right) {
        canPlay = false;
        a->gameObject()->SetActive(true);
        a->animation().Play(kPlayName, 1);
    } else if (!canPlay && !a->animation().isPlaying() && (x < left || x > right)) {
        canPlay = true;
        a->gameObject()->SetActive(false);
    }
}
