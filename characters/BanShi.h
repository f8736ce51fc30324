// The character tray under the main camera: a sliding panel with the row of
// characters not placed in the current location, its open and close buttons
// and the 10 s auto-close. FitScroll is the row: characters side by side, the
// row resized to fit.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/PointerHandler.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "frame/MonoSingleton.h"
#include "frame/SceneNameType.h"
#include "play/Goods.h"

class BanShi;

class FitScroll : public engine::Component, public engine::PointerHandler {
public:
    engine::Vector2 rect;
    // Every character in the row sits at this local y.
    float defaultLocalY = 0;

    // Takes the row's size, fits it and records defaultLocalY from the first child.
    void Start() override;
    // Opens a gap for the arriving character (a Character or Character_DB)
    // and raises the tray's onCharacterInBanshi.
    void AddCharacter(Goods* charaTf);
    // Closes the leaving character's gap and raises onCharacterOutBanshi.
    void RemoveCharacter(Goods* charaTf);
    void Fit() { FitWithout(nullptr); }
    // `leaving` (a character being taken out while still a child) does not count.
    void FitWithout(const engine::Transform* leaving);

    // A press on the row's own collider holds the camera still; both restart the auto-close.
    void OnMouseDown() override;
    void OnMouseUp() override;

    // The layout width of one child: its rect's width when widths count, else 0.
    float LayoutWidth(const engine::Transform* child) const;

private:
    // The tray this row belongs to, or none (a row on its own keeps the defaults).
    BanShi* Tray() const;
    float Spacing() const;
    bool SizeCounts() const;
    // Moves the Goods children on either side of `chara` by `shift` (left ones
    // right and right ones left when positive) in 0.3 s.
    void Shift(Goods* chara, float shift);
};

class BanShi : public MonoSingleton<BanShi> {
public:
    engine::Ref<engine::Button> open_Btn, close_Btn;
    engine::Vector3 start_V3;
    float characterSpacingInBanshi = 0.1f;
    bool isSizeDeltaDis = true;
    engine::Coroutine closeBanshi_Corotine;
    engine::Ref<FitScroll> fitScroll;
    bool isBanShiOpen = false;
    GoodsEvent onCharacterOutBanshi, onCharacterInBanshi;
    // The panel's one slide: every open and close kills it without completing,
    // so an older slide never lands after a newer one.
    engine::Tween panelTween;
    // The open that follows a location's LoadSceneDone by two frames, and the
    // open button's show or hide one frame after ShowHideBanshi.
    engine::Coroutine openBanshi_Corotine, showHide_Corotine;

    // Finds the parts, parks the panel, wires the buttons and the location events.
    void Start() override;
    void OnDestroy() override;
    void OpenBanshi(float duration);
    void CloseBanShi(float duration, float delay);
    void CloseBanshi_Coro();
    void ShowHideBanshi(bool isShow);
    // The row on "ScrollRange", looked up on first use.
    FitScroll* GetFitScroll();
    // The sliding panel (the close button's parent), or none.
    engine::Transform* Panel() const;
    // The row's scroll view "RenWu", or none.
    engine::ScrollRect* RenWu();

private:
    engine::Ref<engine::ScrollRect> renWu_;
    void OnLoadSceneDone(SceneNameType location);
    void OnGetMyData();
    void FinishClose();
};
