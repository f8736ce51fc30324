/*
 * Shows one entry of the hint book and leads from its ad button to the clue. The book calls
 * FindParts and then UpdatePage with an index into the panel's entries; imgIndex remembers it for
 * the clue. WatchAd_Click hands the ad service a callback that logs the event and opens the clue
 * panel for that entry.
 */
#include "play/LToolsHint_Book_Page.h"

#include <string>

#include "frame/DontDestory.h"
#include "play/LToolsClue_Panel.h"
#include "play/LToolsHint.h"
#include "services/AdMobInterstitialAds.h"
#include "services/MyFlurry.h"

void LToolsHint_Book_Page::FindParts() {
    if (!watchAd_Btn) watchAd_Btn = HintChild<engine::Button>(*this, "adBtn");
    if (!lImg) lImg = HintChild<engine::Image>(*this, "lImg");
    if (!lText) lText = HintChild<engine::Text>(*this, "lText");
    // Binding happens here because FindParts runs from several places; adBound_ limits it to one
    // listener, and a button not found yet gets another try at the next call.
    if (engine::Button* ad = watchAd_Btn.Get(); ad && !adBound_) {
        ad->onClick.AddListener(this, &LToolsHint_Book_Page::WatchAd_Click);
        adBound_ = true;
    }
}

void LToolsHint_Book_Page::Start() {
    FindParts();
    if (LToolsHint* hint = LToolsHint::Of(*this); hint && watchAd_Btn)
        SetSpriteNativeSize(watchAd_Btn->gameObject()->GetComponent<engine::Image>(),
                            DontDestory::Iszh() ? hint->adSpr_zh : hint->adSpr_en);
    // The book may have shown its spread already.
    if (!shown_) UpdatePage(0);
}

void LToolsHint_Book_Page::OnDestroy() {
    if (engine::Button* ad = watchAd_Btn.Get()) ad->onClick.runtime.RemoveOwner(GetHandle());
}

void LToolsHint_Book_Page::UpdatePage(int index) {
    // The index is kept even when it has no entry, and the page then goes off. Without a panel c
    // is 0, so on is false and hint is not used further down.
    imgIndex = index;
    shown_ = true;
    LToolsHint* hint = LToolsHint::Of(*this);
    const int c = hint ? static_cast<int>(hint->pageInfos.size()) : 0;
    const bool on = index >= 0 && index < c;
    gameObject()->SetActive(on);
    if (!on) return;
    FindParts();
    const LToolsHint::PageInfo& info = hint->pageInfos[static_cast<std::size_t>(index)];
    SetSpriteNativeSize(lImg.Get(), info.lSpr);
    if (engine::Text* text = lText.Get()) {
        LToolsHint::ToolNames names = LToolsHint::NamesOf(info.hintEnum);
        text->SetText(DontDestory::Iszh() ? names.name_zh : names.name_en);
    }
}

void LToolsHint_Book_Page::WatchAd_Click() {
    AdMobInterstitialAds* ads = AdMobInterstitialAds::Instance();
    if (!ads) return;
    engine::Ref<LToolsHint_Book_Page> self(this);
    // The callback looks everything up afresh, since the page or panel may be gone by the time it
    // runs. It reads imgIndex at that moment, so if the page was turned in between, the clue
    // belongs to the entry now shown.
    CallBack<> showClue = [self] {
        LToolsHint_Book_Page* page = self.Get();
        if (!page) return;
        LToolsHint* hint = LToolsHint::Of(*page);
        if (!hint) return;
        const int index = page->imgIndex;
        if (index < 0 || index >= static_cast<int>(hint->pageInfos.size())) {
            engine::LogWarning("LToolsHint_Book_Page: no entry " + std::to_string(index) + " for a clue");
            return;
        }
        const LToolsEnum tool = hint->pageInfos[static_cast<std::size_t>(index)].hintEnum;
        // name_zh is used whatever the display language, so players in both languages log the same
        // event for a tool.
        MyFlurry::LogEvent(kClueEventPrefix + LToolsHint::NamesOf(tool).name_zh);
        if (LToolsClue_Panel* panel = hint->lToolsHint_Panel.Get()) panel->ShowHint(index);
        else engine::LogWarning("LToolsHint: lToolsHint_Panel is not set; the clue cannot be shown");
    };
    ads->ShowAds_FakeReward(std::move(showClue));
}
