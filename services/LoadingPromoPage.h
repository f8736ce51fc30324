// The row of promoted apps on the loading screen. The loading screen calls
// Show on its promo turn while the feed is ready; the page never hides itself.
#pragma once

#include <vector>

#include "engine/core/Core.h"
#include "services/PromoItemData.h"

class LoadingPromoPage : public engine::Component {
public:
    struct IconItem {
        PromoItemData dataSource;
    };

    // The page has not been set up yet.
    bool isFirst = true;
    // Built on the first showing that has apps, then refilled by every showing.
    std::vector<IconItem> items;
    // Showings so far.
    int showCount = 0;

    // Activates the page, fills every item with a fresh choice of apps and
    // logs one impression event per item.
    void Show();
    // A tap on item `index`: opens its store link and logs the tap event.
    void TapItem(int index);
};
