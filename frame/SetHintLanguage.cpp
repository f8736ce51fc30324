/*
 * Switches both objects of each pair once at start, one on and the other off.
 */
#include "frame/SetHintLanguage.h"

#include "frame/DontDestory.h"

void SetHintLanguage::Start() {
    // The loop indexes both lists together, so unequal lengths leave the objects as they were.
    if (chineses.size() != englishs.size()) {
        engine::LogError("中英文个数不一样");
        return;
    }
    bool zh = DontDestory::Iszh();
    for (std::size_t i = 0; i < chineses.size(); ++i) {
        // An empty entry is skipped without affecting its partner.
        if (engine::GameObject* c = chineses[i].Get()) c->SetActive(zh);
        if (engine::GameObject* e = englishs[i].Get()) e->SetActive(!zh);
    }
}
