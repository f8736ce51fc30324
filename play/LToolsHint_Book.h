// The hint book: turns its pages two at a time, wrapping round at both ends.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"

class LToolsHint_Book_Page;

class LToolsHint_Book : public engine::Component {
public:
    // Child order: the left page first.
    std::vector<engine::Ref<LToolsHint_Book_Page>> pages;
    engine::Ref<engine::Button> left_Btn, right_Btn;

    // Finds "lBtn", "rBtn" and the pages (made ready first), then shows the spread kept.
    void Start() override;
    void OnDestroy() override;
    void ChangePage(int addCount);

private:
    void FindParts();
};
