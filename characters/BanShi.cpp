/*
 * Slides the character tray in and out and keeps the row of characters in it spaced and sized.
 * BanShi opens and closes on its buttons, on location events and on a timer; all of these work one
 * panel tween, and a close is complete only once FinishClose has run. FitScroll looks up its
 * BanShi among its parents, takes the spacing from it and raises its events after the row is
 * rearranged. Start has to come first, because the panel's positions are all measured from where
 * Start found it.
 */
#include "characters/BanShi.h"

#include <algorithm>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/FindHelper.h"
#include "frame/MyEvent.h"
#include "play/MoveCam.h"
#include "play/MyGlobal.h"

namespace {

// Both offsets count from start_V3.y. With -100 there, the open panel stands at 123, a closing
// slide ends at -100 and the parked panel waits at -2100.
constexpr float kOpenRise = 223;
constexpr float kParkDrop = 2000;
constexpr float kAutoCloseSeconds = 10;
constexpr float kRowSlideSeconds = 0.3f;

void SetLocalY(engine::Transform* t, float y) {
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, y, p.z});
}

engine::Button* FindButton(engine::Transform* root, const char* name) {
    engine::Transform* t = FindHelper::FindChild(root, name);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// ---- the row ----

BanShi* FitScroll::Tray() const { return gameObject()->GetComponentInParent<BanShi>(true); }

float FitScroll::Spacing() const {
    BanShi* tray = Tray();
    return tray ? tray->characterSpacingInBanshi : 0.1f;
}

bool FitScroll::SizeCounts() const {
    BanShi* tray = Tray();
    return tray ? tray->isSizeDeltaDis : true;
}

float FitScroll::LayoutWidth(const engine::Transform* child) const {
    // A child without a rect counts as width 0, quietly: the row lays out often.
    if (!SizeCounts() || !child || !child->rect()) return 0;
    return engine::RectTransform::Size(child).x;
}

void FitScroll::Start() {
    engine::Transform* tf = transform();
    if (tf->rect()) rect = engine::RectTransform::Size(tf);
    Fit();
    // An empty row records nothing, so later arrivals are set at whatever defaultLocalY already
    // holds.
    if (tf->childCount() > 0) defaultLocalY = tf->GetChild(0)->localPosition().y;
}

void FitScroll::FitWithout(const engine::Transform* leaving) {
    engine::Transform* tf = transform();
    if (!tf->rect()) {
        engine::LogWarning("FitScroll: " + gameObject()->name() + " has no rect; the row keeps its size");
        return;
    }
    int count = 0;
    for (int i = 0; i < tf->childCount(); ++i) count += tf->GetChild(i) != leaving;
    const float s = Spacing();
    float width = 0;
    // Each child brings one spacing for either side, and the row adds one more pair for its ends:
    // three children 1 wide at spacing 0.1 give 3 + 0.2 * 4 = 3.8. When widths do not count, the
    // same three give 0.2 * 3 + 0.4 = 1.
    if (SizeCounts()) {
        for (int i = 0; i < tf->childCount(); ++i)
            if (tf->GetChild(i) != leaving) width += LayoutWidth(tf->GetChild(i));
        width += 2 * s * static_cast<float>(count + 1);
    } else {
        width = 2 * s * static_cast<float>(count) + 0.4f;
    }
    engine::RectTransform::SetSizeWithCurrentAnchors(tf, engine::RectTransform::Axis::Horizontal, width);
    rect = engine::RectTransform::Size(tf);
}

// Works from endPos, where each item is heading, and not from where it is now, so a slide cut
// short by the next change does not make the gaps drift.
void FitScroll::Shift(Goods* chara, float shift) {
    engine::Transform* tf = transform();
    const float x = chara->endPos.x;
    for (int i = 0; i < tf->childCount(); ++i) {
        engine::Transform* child = tf->GetChild(i);
        Goods* goods = child->gameObject()->GetComponent<Goods>();
        if (!goods) continue;
        goods->KillTweens();
        if (goods->endPos.x < x)
            goods->endPos = {goods->endPos.x + shift, defaultLocalY};
        else if (goods->endPos.x > x)
            goods->endPos = {goods->endPos.x - shift, defaultLocalY};
        else
            continue;
        goods->move_Tween = engine::tween::AnchorPos(child, goods->endPos, kRowSlideSeconds);
    }
}

// The character must already be a child of the row with its endPos.x set: Fit counts children, and
// Shift splits the row at endPos.x.
void FitScroll::AddCharacter(Goods* charaTf) {
    if (!charaTf) {
        engine::LogWarning("FitScroll.AddCharacter: no character");
        return;
    }
    engine::Transform* ct = charaTf->transform();
    engine::Vector3 p = ct->localPosition();
    ct->SetLocalPosition({p.x, defaultLocalY, 0});
    // For width 1.2 and spacing 0.1 the neighbours part by 0.7 each way, 1.4 in all, which is
    // exactly what the extra child adds to the width in FitWithout.
    Shift(charaTf, -(LayoutWidth(ct) / 2 + Spacing()));
    Fit();
    if (BanShi* tray = Tray()) tray->onCharacterInBanshi.Invoke(charaTf);
}

void FitScroll::RemoveCharacter(Goods* charaTf) {
    if (!charaTf) {
        engine::LogWarning("FitScroll.RemoveCharacter: no character");
        return;
    }
    Shift(charaTf, LayoutWidth(charaTf->transform()) / 2 + Spacing());
    FitWithout(charaTf->transform());
    if (BanShi* tray = Tray()) tray->onCharacterOutBanshi.Invoke(charaTf);
}

void FitScroll::OnMouseDown() {
    if (MoveCam* cam = MoveCam::LiveInstance()) cam->SetCanUse(false);
    if (BanShi* tray = Tray()) tray->CloseBanshi_Coro();
}

void FitScroll::OnMouseUp() {
    // Through SetCanUse, so a location without "Left" stays without panning.
    if (MoveCam* cam = MoveCam::LiveInstance()) cam->SetCanUse(true);
    if (BanShi* tray = Tray()) tray->CloseBanshi_Coro();
}

// ---- the tray ----

void BanShi::Start() {
    engine::Transform* root = transform();
    if (!open_Btn) open_Btn = FindButton(root, "Open_Btn");
    if (!close_Btn) close_Btn = FindButton(root, "Close_Btn");
    if (!open_Btn || !close_Btn)
        engine::LogWarning("BanShi: \"Open_Btn\" or \"Close_Btn\" is missing; the tray cannot slide");
    if (engine::Transform* panel = Panel()) {
        // Must be saved before the panel is parked, since every later position derives from it.
        start_V3 = panel->localPosition();
        SetLocalY(panel, start_V3.y - kParkDrop);
    }
    if (MyEvent* hub = MyEvent::Instance()) {
        hub->LoadSceneDone.Add(this, &BanShi::OnLoadSceneDone);
        hub->GetMyData.Add(this, &BanShi::OnGetMyData);
    }
    engine::Ref<BanShi> self(this);
    if (engine::Button* open = open_Btn.Get())
        open->onClick.AddListener(engine::ListenerKey{GetHandle(), "BanShi.Open"}, [self] {
            if (BanShi* tray = self.Get()) tray->OpenBanshi(0.5f);
        });
    if (engine::Button* close = close_Btn.Get())
        close->onClick.AddListener(engine::ListenerKey{GetHandle(), "BanShi.Close"}, [self] {
            BanShi* tray = self.Get();
            if (!tray) return;
            // The sound belongs to the press; CloseBanShi does not play it, so the timer closes
            // the tray without it.
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::closeBanshi);
            tray->CloseBanShi(0.5f, 0.1f);
        });
}

// The slide and the delayed calls are not run by this component, so they are ended by hand.
void BanShi::OnDestroy() {
    MonoSingleton<BanShi>::OnDestroy();
    panelTween.Kill();
    for (engine::Coroutine* c : {&closeBanshi_Corotine, &openBanshi_Corotine, &showHide_Corotine})
        CoroutineUtils::StopCorounine_z(*c);
}

engine::Transform* BanShi::Panel() const {
    engine::Button* close = close_Btn.Get();
    return close ? close->transform()->parent() : nullptr;
}

engine::ScrollRect* BanShi::RenWu() {
    if (!renWu_)
        if (engine::Transform* t = FindHelper::FindChild(transform(), "RenWu"))
            renWu_ = engine::Ref<engine::ScrollRect>(t->gameObject()->GetComponent<engine::ScrollRect>());
    return renWu_.Get();
}

FitScroll* BanShi::GetFitScroll() {
    if (!fitScroll) fitScroll = engine::Ref<FitScroll>(gameObject()->GetComponentInChildren<FitScroll>(true));
    return fitScroll.Get();
}

void BanShi::OpenBanshi(float duration) {
    engine::Transform* panel = Panel();
    if (!panel) {
        engine::LogWarning("BanShi.OpenBanshi: the tray has no panel");
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::openBanshi);
    if (engine::Button* open = open_Btn.Get()) open->gameObject()->SetActive(false);
    // A closing slide cut short never completes, so its disabled close button is restored here.
    if (engine::Button* close = close_Btn.Get()) {
        close->interactable = true;
        close->SetEnabled(true);
    }
    panelTween.Kill();
    // Starting here and not at the parking place keeps the slide to 223 units. Opening a tray that
    // is already open replays it from the same spot.
    panel->SetLocalPosition(start_V3);
    const float openY = start_V3.y + kOpenRise;
    if (duration > 0)
        panelTween = engine::tween::LocalMoveY(panel, openY, duration);
    else
        SetLocalY(panel, openY);
    if (MyGlobal* global = MyGlobal::LiveInstance()) global->MoveY(true, duration);
    // Has to be set before the timer call, which returns at once while the tray counts as closed.
    isBanShiOpen = true;
    CloseBanshi_Coro();
}

void BanShi::CloseBanShi(float duration, float delay) {
    // The tray still counts as open during a closing slide, so a second call passes this check: a
    // timed one starts the slide anew, and CloseBanShi(0, 0) ends it on the spot.
    if (!isBanShiOpen) return;
    CoroutineUtils::StopCorounine_z(closeBanshi_Corotine);
    if (engine::Button* close = close_Btn.Get()) {
        close->SetEnabled(false);
        close->interactable = false;
    }
    if (MyGlobal* global = MyGlobal::LiveInstance()) global->MoveY(false, duration);
    panelTween.Kill();
    engine::Transform* panel = Panel();
    // A zero duration with a positive delay still goes through the tween, because the wait has to
    // happen. Without a panel the close finishes at once, so isBanShiOpen cannot stay set.
    if (!panel || (duration <= 0 && delay <= 0)) {
        if (panel) SetLocalY(panel, start_V3.y);
        FinishClose();
        return;
    }
    engine::Ref<BanShi> self(this);
    panelTween = engine::tween::LocalMoveY(panel, start_V3.y, duration);
    panelTween.SetEase(engine::Ease::OutQuad).SetDelay(delay).OnComplete([self] {
        if (BanShi* tray = self.Get()) tray->FinishClose();
    });
}

void BanShi::FinishClose() {
    if (engine::Button* close = close_Btn.Get()) {
        close->interactable = true;
        close->SetEnabled(true);
    }
    if (engine::Button* open = open_Btn.Get()) open->gameObject()->SetActive(true);
    // The slide only returned to start_V3.y; the last 2000 units down are a jump.
    if (engine::Transform* panel = Panel()) SetLocalY(panel, start_V3.y - kParkDrop);
    isBanShiOpen = false;
}

void BanShi::CloseBanshi_Coro() {
    if (!isBanShiOpen) return;
    // Dropping the running countdown makes the 10 s count from the latest opening or touch.
    CoroutineUtils::StopCorounine_z(closeBanshi_Corotine);
    engine::Ref<BanShi> self(this);
    closeBanshi_Corotine = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(
        [self] {
            if (BanShi* tray = self.Get()) tray->CloseBanShi(0.5f, 0.1f);
        },
        kAutoCloseSeconds));
}

void BanShi::ShowHideBanshi(bool isShow) {
    CloseBanShi(0, 0);
    CoroutineUtils::StopCorounine_z(showHide_Corotine);
    engine::Ref<BanShi> self(this);
    // CloseBanShi(0, 0) may just have shown the open button through FinishClose; this call, a
    // frame later, has the last word on it.
    showHide_Corotine = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeFrame(
        [self, isShow] {
            BanShi* tray = self.Get();
            if (engine::Button* open = tray ? tray->open_Btn.Get() : nullptr) open->gameObject()->SetActive(isShow);
        },
        1));
}

void BanShi::OnLoadSceneDone(SceneNameType location) {
    // A later location event wins over an open still pending from an earlier one.
    CoroutineUtils::StopCorounine_z(openBanshi_Corotine);
    MyGlobal* global = MyGlobal::LiveInstance();
    const bool hidden = global && std::find(global->hideBanshiScenes.begin(), global->hideBanshiScenes.end(),
                                            location) != global->hideBanshiScenes.end();
    ShowHideBanshi(!hidden);
    if (hidden) return;
    engine::Ref<BanShi> self(this);
    // One frame more than ShowHideBanshi waits: the first frame shows the open button, the second
    // opens the tray and hides the button again. In the other order the button would be left
    // showing beside an open tray.
    openBanshi_Corotine = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeFrame(
        [self] {
            if (BanShi* tray = self.Get()) tray->OpenBanshi(0);
        },
        2));
}

void BanShi::OnGetMyData() {
    // An open still queued by a location load would otherwise raise the tray again after this
    // close.
    CoroutineUtils::StopCorounine_z(openBanshi_Corotine);
    CloseBanShi(0, 0);
    if (engine::ScrollRect* view = RenWu()) view->SetEnabled(true);
}
