/*
 * Turns the spreads of the hint book. The two buttons call ChangePage with -2 and 2, which moves
 * the left index kept in LToolsHint, wraps it and hands each page its entry through UpdatePage.
 * Because the index lives in the panel and not here, ChangePage(0) at start shows the spread last
 * kept there.
 */
#include "play/LToolsHint_Book.h"

#include <algorithm>

#include "play/LToolsHint.h"
#include "play/LToolsHint_Book_Page.h"

void LToolsHint_Book::FindParts() {
    if (!left_Btn) left_Btn = HintChild<engine::Button>(*this, "lBtn");
    if (!right_Btn) right_Btn = HintChild<engine::Button>(*this, "rBtn");
    if (pages.empty())
        for (LToolsHint_Book_Page* page : gameObject()->GetComponentsInChildren<LToolsHint_Book_Page>(true))
            pages.emplace_back(page);
}

void LToolsHint_Book::Start() {
    FindParts();
    engine::Ref<LToolsHint_Book> self(this);
    if (engine::Button* left = left_Btn.Get())
        left->onClick.AddListener(engine::ListenerKey{GetHandle(), "LToolsHint_Book.PageBack"}, [self] {
            if (LToolsHint_Book* book = self.Get()) book->ChangePage(-2);
        });
    if (engine::Button* right = right_Btn.Get())
        right->onClick.AddListener(engine::ListenerKey{GetHandle(), "LToolsHint_Book.PageOn"}, [self] {
            if (LToolsHint_Book* book = self.Get()) book->ChangePage(2);
        });
    // Pages start in any order relative to the book; they must have their parts before the first spread.
    for (auto& ref : pages)
        if (LToolsHint_Book_Page* page = ref.Get()) page->FindParts();
    ChangePage(0);
}

void LToolsHint_Book::OnDestroy() {
    for (auto* ref : {&left_Btn, &right_Btn})
        if (engine::Button* button = ref->Get()) button->onClick.runtime.RemoveOwner(GetHandle());
}

void LToolsHint_Book::ChangePage(int addCount) {
    LToolsHint* hint = LToolsHint::Of(*this);
    if (!hint) return;
    FindParts();
    const int n = static_cast<int>(pages.size());
    if (n == 0) {
        engine::LogWarning("LToolsHint_Book.ChangePage: the book has no pages");
        return;
    }
    const int c = static_cast<int>(hint->pageInfos.size());
    int& left = hint->leftPageIndex;
    left += addCount;
    // Past the end the book returns to entry 0; before the start it goes to the last multiple of n
    // that still has an entry. With two pages, 7 entries give 3 * 2 = 6, and 6 entries give (3 -
    // 1) * 2 = 4. With no entries the product is negative, and max makes it 0.
    if (left >= c) left = 0;
    else if (left < 0) left = std::max(0, (c / n - (c % n == 0 ? 1 : 0)) * n);
    // A page past the last entry switches itself off: with 7 entries and left at 6, the second
    // page gets 7 and disappears.
    for (int j = 0; j < n; ++j)
        if (LToolsHint_Book_Page* page = pages[static_cast<std::size_t>(j)].Get()) page->UpdatePage(left + j);
}
