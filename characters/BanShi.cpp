#include "characters/BanShi.h"

// Placeholder bodies; the tray's behaviour lands with the tray work.
void FitScroll::Start() {}
void FitScroll::AddCharacter(Goods*) {}
void FitScroll::RemoveCharacter(Goods*) {}
void FitScroll::Fit() {}

void BanShi::Start() {}
void BanShi::OpenBanshi(float) {}
void BanShi::CloseBanShi(float, float) {}
void BanShi::CloseBanshi_Coro() {}
void BanShi::ShowHideBanshi(bool) {}
FitScroll* BanShi::GetFitScroll() {
    if (!fitScroll) fitScroll = engine::Ref<FitScroll>(gameObject()->GetComponentInChildren<FitScroll>(true));
    return fitScroll.Get();
}
