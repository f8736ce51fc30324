/*
 * Fills the loading page's row with promoted apps and reports showings and taps. Show draws a new
 * choice into `items`, and TapItem later reads the same entries, so a tap opens the app last
 * placed there.
 */
#include "services/LoadingPromoPage.h"

#include "engine/data/UrlGate.h"
#include "services/StandIns.h"
#include "services/PromoIconManager.h"

void LoadingPromoPage::Show() {
    if (isFirst) {
        isFirst = false;
        items.clear();
    }
    gameObject()->SetActive(true);
    ++showCount;

    PromoIconManager* promo = PromoIconManager::Instance();
    std::vector<PromoItemData> list = promo->GetLoadingPromo();
    // Sized only while empty, so a showing without apps leaves the next one to try again. With 3
    // items and a later list of 2, the loops stop at 2 and the third item keeps its old app.
    if (items.empty()) items.resize(list.size());

    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < items.size() && i < list.size(); ++i) {
        items[i].dataSource = list[i];
        names.push_back(list[i].name);
    }
    StandIns::RecordNative("LoadingPromoPage", "Show", {{"showing", showCount}, {"apps", names}});
    for (std::size_t i = 0; i < items.size() && i < list.size(); ++i)
        promo->LogEvent("L" + items[i].dataSource.name + "出现的次数");
}

void LoadingPromoPage::TapItem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        engine::LogWarning("LoadingPromoPage: no item " + std::to_string(index) + " to tap");
        return;
    }
    const PromoItemData& data = items[static_cast<std::size_t>(index)].dataSource;
    engine::OpenURL(data.link);
    PromoIconManager::Instance()->LogEvent("L" + data.name + "点击的次数");
}
