// One page of the hint book: an entry's picture and tool name, and the clue
// button, which shows the entry's clue once an ad's content was opened.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LToolsHint_Book_Page : public engine::Component {
public:
    static constexpr const char* kClueEventPrefix = "提示页面提示按钮_";

    engine::Ref<engine::Button> watchAd_Btn;
    engine::Ref<engine::Image> lImg;
    engine::Ref<engine::Text> lText;
    int imgIndex = 0;

    // Finds "adBtn", "lImg" and "lText"; picks the clue button's picture by language.
    void Start() override;
    void OnDestroy() override;
    // On only for an entry of the book; shows its picture and its tool's name.
    void UpdatePage(int imgIndex);
    void WatchAd_Click();
    // Safe to repeat; the book calls it before its first spread.
    void FindParts();

private:
    bool adBound_ = false;
    bool shown_ = false;
};
