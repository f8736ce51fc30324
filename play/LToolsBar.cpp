/*
 * Keeps the toolbar's rows and slides the bar open and shut. Rows come from the pool through
 * InitLTools, at start for the saved tools and later by way of PutInBar, and leave through
 * PutOutBar or DestroyLtoolItem. Adding or removing a row ends in Fit, which resizes the scroll
 * content and restarts the single auto-close countdown. The button, the countdown and hiding the
 * bar all reach the slide through OpenCloseBan. toolsInLBar holds the rows in order of creation,
 * while the order on screen is the sibling order.
 */
#include "play/LToolsBar.h"

#include <algorithm>

#include "engine/asset/Resources.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "frame/AudioManager.h"
#include "frame/CoroutineUtils.h"
#include "frame/DelayToInvoke.h"
#include "frame/FindHelper.h"
#include "frame/GameObjectPool.h"
#include "frame/MyEvent.h"
#include "frame/SaveReadInfo.h"
#include "play/LToolItem.h"
#include "play/MyGlobal.h"
#include "play/TouchItem.h"

namespace {

constexpr float kRowGap = 14.06f;
constexpr float kContentPadding = 70;
constexpr float kArrowTravel = 10.7f;
constexpr float kArrowSeconds = 0.8f;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 1.3f;
constexpr float kSlideSeconds = 0.3f;

engine::GameObject* FindChild(engine::Transform* root, std::string_view name) {
    engine::Transform* t = FindHelper::FindChild(root, name);
    return t ? t->gameObject() : nullptr;
}

// The arrow swings without end between its present height and that height plus travel, so a
// negative travel makes it dip: from y 5 with -10.7 it goes to -5.7 and back.
void StartArrow(engine::GameObject* arrow, float travel) {
    if (!arrow) return;
    engine::Transform* tf = arrow->transform();
    engine::tween::LocalMoveY(tf, tf->localPosition().y + travel, kArrowSeconds)
        .SetEase(engine::Ease::InCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

void LToolsBar::Start() {
    engine::Transform* tf = transform();
    if (engine::GameObject* btn = FindChild(tf, "OpenClose_Btn")) {
        openClose_Btn = btn->GetComponent<engine::Button>();
        openCloseBtn_Img = btn->GetComponent<engine::Image>();
    } else {
        engine::LogError("LToolsBar: no child \"OpenClose_Btn\"; the bar cannot be opened by hand");
    }
    if (lToolItenObj && lToolItenObj->transform()->rect())
        lToolItemHeight = engine::RectTransform::Height(lToolItenObj->transform());
    content = FindChild(tf, "Content");
    if (!content) engine::LogError("LToolsBar: no child \"Content\"; rows go under the bar itself");
    toy = engine::Resources::Get().LoadTemplate(kToyPath);
    scrollRect = gameObject()->GetComponentInChildren<engine::ScrollRect>(true);
    this_Coll = GetComponent<engine::Collider>();

    StartArrow(FindChild(tf, "upArrows"), kArrowTravel);
    StartArrow(FindChild(tf, "downArrows"), -kArrowTravel);

    // The listeners hold a Ref and test it, so a click or touch that comes after the bar is gone
    // does nothing.
    engine::Ref<LToolsBar> self(this);
    if (openClose_Btn)
        openClose_Btn->onClick.AddListener({GetHandle(), "OpenCloseBan"}, [self] {
            if (self) self->OpenCloseBan(!self->isOpen, true, kSlideSeconds);
        });
    if (TouchItem* touch = GetComponent<TouchItem>())
        touch->MyOnTouchDown.AddListener({GetHandle(), "CloseBanshi_Coro"}, [self] {
            if (self) self->CloseBanshi_Coro();
        });
    if (MyEvent* hub = MyEvent::Instance()) hub->LoadSceneDone.Add(this, &LToolsBar::OnLoadSceneDone);

    started_ = true;
    // Only tools saved as IsUsing get a row. They go through InitLTools and not PutInBar, so
    // restored rows do not set the button pulsing.
    MyDataInfo* data = SaveReadInfo::Instance() ? SaveReadInfo::Instance()->DataInfo() : nullptr;
    if (!data) return;
    for (LToolsEnum tool : engine::EnumValues<LToolsEnum>())
        if (data->State(tool) == LToolStatesEnum::IsUsing) InitLTools(tool);
}

// The countdown is stopped first, so it does not run on for a bar that is being torn down.
void LToolsBar::OnDestroy() {
    CoroutineUtils::StopCorounine_z(closeBanshi_Corotine);
    MonoSingleton<LToolsBar>::OnDestroy();
}

void LToolsBar::OnLoadSceneDone(SceneNameType location) {
    MyGlobal* global = MyGlobal::Instance();
    // The conditional yields a temporary, either a copy of the list or an empty vector, and the
    // const reference keeps it alive to the end of the function. Without a MyGlobal no scene hides
    // the bar.
    const auto& hide = global ? global->hideLToolBanScenes : std::vector<SceneNameType>{};
    ShowHideLToolBan(std::find(hide.begin(), hide.end(), location) == hide.end());
}

// Returns null after logging an error when no row can be made, so callers must test the result. It
// does not look for an existing row: a second call for the same tool gives a second row, and
// RowIndex then finds the older one.
LToolItem* LToolsBar::InitLTools(LToolsEnum tool) {
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!lToolItenObj || !pool) {
        engine::LogError("LToolsBar: no row template; " + std::string(engine::EnumName(tool)) + " gets no row");
        return nullptr;
    }
    engine::Transform* parent = content ? content->transform() : transform();
    engine::GameObject* row = pool->CreateObject(kRowPoolKey, lToolItenObj.Get(), parent->position(),
                                                 engine::Quaternion::Identity(), parent);
    row->transform()->SetLocalPosition({0, 0, 0});
    LToolItem* item = row->GetComponent<LToolItem>();
    if (!item) {
        engine::LogError("LToolsBar: the row template has no LToolItem");
        // The row goes back to the pool before it is listed, so toolsInLBar only receives rows
        // that have an LToolItem.
        pool->MyDestory(row);
        return nullptr;
    }
    item->InitMyTools(tool, LToolItemCanDrag(tool));
    toolsInLBar.emplace_back(item);
    Fit();
    return item;
}

void LToolsBar::PutInBar(LToolsEnum tool) {
    LToolItem* item = InitLTools(tool);
    // This changes the sibling order only; in toolsInLBar the new row stays at the end.
    if (item) item->transform()->SetAsFirstSibling();
    if (!isOpen) {
        // A pulse loops for ever, so an earlier one is ended before the next tool starts its own
        // on the same button.
        btnScale_Tween.Kill();
        if (engine::Transform* btn = ButtonTf())
            btnScale_Tween = engine::tween::Scale(btn, kPulseScale, kPulseSeconds);
        btnScale_Tween.SetEase(engine::Ease::InOutQuad).SetLoops(-1, engine::LoopType::Yoyo);
    }
    Fit();
}

// Skips references whose row is gone, so a caller that gets an index of 0 or more can use that row
// without testing it.
int LToolsBar::RowIndex(LToolsEnum tool) const {
    for (std::size_t i = 0; i < toolsInLBar.size(); ++i)
        if (toolsInLBar[i] && toolsInLBar[i]->toolsEnum == tool) return static_cast<int>(i);
    return -1;
}

void LToolsBar::PutOutBar(LToolsEnum tool) {
    int i = RowIndex(tool);
    if (i < 0) return;
    // The reference is copied out first because the erase destroys the list's own element.
    engine::Ref<LToolItem> row = toolsInLBar[static_cast<std::size_t>(i)];
    toolsInLBar.erase(toolsInLBar.begin() + i);
    row->transform()->SetParent(nullptr);
    Fit();
}

void LToolsBar::DestroyLtoolItem(LToolsEnum tool) {
    int i = RowIndex(tool);
    if (i < 0) return;
    engine::Ref<LToolItem> row = toolsInLBar[static_cast<std::size_t>(i)];
    toolsInLBar.erase(toolsInLBar.begin() + i);
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->MyDestory(row->gameObject());
    Fit();
}

engine::Transform* LToolsBar::ButtonTf() const { return openClose_Btn ? openClose_Btn->transform() : nullptr; }

void LToolsBar::OpenCloseBan(bool isToOpened, bool isPlaySound, float duration) {
    // Both slides drive the same anchored x, so one still running has to end before another
    // starts. The pulse may stop anywhere between full size and kPulseScale, hence the reset of
    // the button's scale.
    open_Tween.Kill();
    close_Tween.Kill();
    btnScale_Tween.Kill();
    if (engine::Transform* btn = ButtonTf()) btn->SetLocalScale({1, 1, 1});
    if (isPlaySound)
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::click1, false);
    if (!transform()->rect()) {
        engine::LogError("LToolsBar: the bar has no rect; it cannot slide");
        return;
    }
    if (isToOpened) {
        CloseBanshi_Coro();
        // isOpen turns true as the opening slide begins but false only when the closing slide
        // completes, so a bar on its way in still counts as open.
        isOpen = true;
        if (openCloseBtn_Img) openCloseBtn_Img->SetSprite(closeBtn_Spr);
        open_Tween = engine::tween::AnchorPosX(transform(), kOpenX, duration);
    } else if (isOpen) {
        CoroutineUtils::StopCorounine_z(closeBanshi_Corotine);
        closeBanshi_Corotine = {};
        engine::Ref<LToolsBar> self(this);
        close_Tween = engine::tween::AnchorPosX(transform(), 0, duration);
        close_Tween.OnComplete([self] {
            if (!self) return;
            self->isOpen = false;
            if (self->openCloseBtn_Img) self->openCloseBtn_Img->SetSprite(self->openBtn_Spr);
        });
    }
}

void LToolsBar::ShowHideLToolBan(bool isShow) {
    // Showing only brings the button back; the bar itself stays shut until something opens it.
    if (!isShow) OpenCloseBan(false, false, 0);
    if (openClose_Btn) openClose_Btn->gameObject()->SetActive(isShow);
}

void LToolsBar::Fit() {
    CloseBanshi_Coro();
    if (!content || !content->transform()->rect()) return;
    // Each row takes its height plus a gap, and the gap after the last row is taken off again.
    // Three rows 100 high give 114.06 * 3 + 70 - 14.06 = 398.12.
    const float n = static_cast<float>(toolsInLBar.size());
    engine::RectTransform::SetSizeWithCurrentAnchors(content->transform(), engine::RectTransform::Axis::Vertical,
                                                     (lToolItemHeight + kRowGap) * n + kContentPadding - kRowGap);
}

// Ending the pending countdown first leaves at most one alive, so every call grants the full
// kAutoCloseSeconds again. If the bar is already shut when the time is up, OpenCloseBan finds
// isOpen false and starts no slide.
void LToolsBar::CloseBanshi_Coro() {
    CoroutineUtils::StopCorounine_z(closeBanshi_Corotine);
    engine::Ref<LToolsBar> self(this);
    CallBack<> close = [self] {
        if (self) self->OpenCloseBan(false, false, kSlideSeconds);
    };
    closeBanshi_Corotine = CoroutineUtils::StartCoroutine_z(DelayToInvoke::DelayToInvokeDo(close, kAutoCloseSeconds));
}

void LToolsBar::SetScrollCanUse(bool canUse) {
    if (scrollRect) scrollRect->SetEnabled(canUse);
}

bool LToolsBar::LToolItemCanDrag(LToolsEnum tool) {
    return tool != LToolsEnum::Patchment && tool != LToolsEnum::Reel_Purple && tool != LToolsEnum::Reel_Blue &&
           tool != LToolsEnum::Reel_Yellow;
}

std::vector<LToolsEnum> LToolsBar::ShownTools() const {
    std::vector<std::pair<int, LToolsEnum>> rows;
    for (const auto& r : toolsInLBar)
        if (r) rows.emplace_back(r->transform()->GetSiblingIndex(), r->toolsEnum);
    // If PutInBar adds A and then B, the list holds A, B but the screen shows B above A; sorting
    // by sibling index returns B, A.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LToolsEnum> out;
    for (const auto& [i, t] : rows) out.push_back(t);
    return out;
}

// Without a rect the result is 0, which is also the x of the closed bar.
float LToolsBar::AnchoredX() const {
    const engine::RectData* r = transform()->rect();
    return r ? r->anchoredPosition.x : 0;
}
