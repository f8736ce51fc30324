// One app of the promo feed, as the promo pages show it.
#pragma once

#include <string>

struct PromoItemData {
    std::string iconUri;
    // Store link, opened unchanged.
    std::string link;
    // Display name; the promo event names carry it.
    std::string name;
    std::string packageName;
};
