// The promo feed of the maker's other apps: one request per DoInit, the
// parsed apps, and the hook through which the promo pages report their
// impression and tap events. One manager per run, created on first use.
#pragma once

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "services/PromoItemData.h"

class PromoIconManager {
public:
    static constexpr const char* kNoListener = "Error! 需要监听 PromoIconManager.Instance.AnalyticsListener";
    // Places on the loading promo page.
    static constexpr int kLoadingPlaces = 3;

    // The run's manager; made on first use and kept until the engine goes.
    static PromoIconManager* Instance();

    // Receives every promo event name; the title screen forwards them to analytics.
    engine::Event<std::string> AnalyticsListener;
    // Set once a feed has been read; never cleared.
    bool ready = false;

    // Sends one feed request; the answer is handled on a later main-thread
    // step. A failed request is silent and leaves `ready` as it was.
    void DoInit();
    // Hands the name to the listeners; without any, an error line and the event is lost.
    void LogEvent(const std::string& eventName);
    // Every app of the last feed read, in feed order.
    const std::vector<PromoItemData>& GetMoreApps() const { return games_; }
    // A fresh random choice for the loading page, one app per place; empty before a feed was read.
    std::vector<PromoItemData> GetLoadingPromo() const;

private:
    void ParseData();
    std::vector<PromoItemData> games_;
};
