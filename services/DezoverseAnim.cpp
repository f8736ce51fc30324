#include "services/DezoverseAnim.h"

#include "engine/audio/Audio.h"
#include "services/StandIns.h"
#include "frame/CoroutineUtils.h"

namespace {

constexpr float kShowDelay = 0.1f;
constexpr float kShownScale = 1.5f;

engine::GameObject* FindChild(engine::GameObject* root, const char* name) {
    engine::Transform* t = root->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// The picture stays invisible until playback has run 0.1 s and a frame more.
engine::Routine ShowPicture(engine::Ref<DezoverseAnim> logo) {
    co_await engine::WaitForSeconds(kShowDelay);
    if (DezoverseAnim* a = logo.Get())
        a->VideoObject()->transform()->SetLocalScale({kShownScale, kShownScale, kShownScale});
    co_await engine::NextFrame();
    if (DezoverseAnim* a = logo.Get()) a->alpha = 1;
}

engine::Routine PlayToEnd(engine::Ref<DezoverseAnim> logo, float seconds) {
    if (seconds <= 0) co_await engine::NextFrame();
    else co_await engine::WaitForSecondsRealtime(seconds);
    DezoverseAnim* a = logo.Get();
    // A hidden player plays no further, so an ended or skipped logo does not end again.
    if (!a || !a->gameObject()->activeInHierarchy()) co_return;
    StandIns::RecordNative("DezoverseAnim", "EndReached");
    a->FinAnim();
}

}  // namespace

DezoverseAnim* DezoverseAnim::Instance() {
    if (DezoverseAnim* live = instance_.Get()) return live;
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("DezoverseAnim: no engine is running");
        return nullptr;
    }
    if (engine::Scene* scene = engine::Engine::Current().GetActiveScene())
        for (const auto& root : scene->roots())
            if (DezoverseAnim* found = root->GetComponent<DezoverseAnim>()) {
                instance_ = found;
                return found;
            }
    engine::LogError("DezoverseAnim: no root object of the active scene holds the logo video");
    return nullptr;
}

engine::GameObject* DezoverseAnim::VideoObject() const {
    engine::GameObject* video = FindChild(gameObject(), "video");
    return video ? video : gameObject();
}

void DezoverseAnim::InitAnim() {
    if (isInit) return;
    isInit = true;
    gameObject()->SetActive(true);
    if (!engine::Engine::Current().FindObjectOfType<engine::AudioListener>())
        gameObject()->AddComponent<engine::AudioListener>();
    VideoObject()->transform()->SetLocalScale({0, 0, 0});
    alpha = 0;
    bg_ = FindChild(gameObject(), "bg");
    if (!bg_) engine::LogWarning("DezoverseAnim: no child \"bg\"; the logo cannot be skipped");
    StandIns::RecordNative("DezoverseAnim", "Prepare");
}

void DezoverseAnim::PlayAnim() {
    InitAnim();
    float seconds = StandIns::Get().script.logoVideoSeconds;
    // The stand-in video is prepared at once.
    StandIns::RecordNative("DezoverseAnim", "Play", {{"seconds", engine::TraceFloat(seconds)}});
    // On the persistent host, so hiding the logo object does not cut the routines short.
    engine::Ref<DezoverseAnim> self(this);
    CoroutineUtils::StartCoroutine_z(ShowPicture(self));
    CoroutineUtils::StartCoroutine_z(PlayToEnd(self, seconds));
}

void DezoverseAnim::Skip() {
    engine::GameObject* bg = bg_.Get();
    // A tap reaches "bg" only once it is wired and while it is shown.
    if (!isInit || !bg || !bg->activeInHierarchy()) return;
    StandIns::RecordNative("DezoverseAnim", "Skip");
    FinAnim();
}

void DezoverseAnim::FinAnim() {
    if (!gameObject()->activeInHierarchy()) return;
    gameObject()->SetActive(false);
    onAnimFin.Raise();
}
