// The character tray under the main camera: a sliding panel with the row of
// characters not placed in the current location, its open and close buttons
// and the 10 s auto-close. FitScroll is the row: characters side by side, the
// row resized to fit.
#pragma once

#include "engine/core/Core.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "frame/MonoSingleton.h"
#include "play/Goods.h"

class FitScroll : public engine::Component {
public:
    engine::Vector2 rect;
    // Every character in the row sits at this local y.
    float defaultLocalY = 0;

    void Start() override;
    // Opens a gap for the arriving character (a Character or Character_DB)
    // and raises the tray's onCharacterInBanshi.
    void AddCharacter(Goods* charaTf);
    // Closes the leaving character's gap and raises onCharacterOutBanshi.
    void RemoveCharacter(Goods* charaTf);
    void Fit();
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

    void Start() override;
    void OpenBanshi(float duration);
    void CloseBanShi(float duration, float delay);
    void CloseBanshi_Coro();
    void ShowHideBanshi(bool isShow);
    // The row on "ScrollRange", looked up on first use.
    FitScroll* GetFitScroll();
};
