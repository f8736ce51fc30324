#include "services/PromoIconManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/Core.h"
#include "services/StandIns.h"

namespace {

// The manager belongs to the run, so a new engine starts with a feed not yet read.
struct PromoRun : engine::Service {
    explicit PromoRun(engine::Engine&) {}
    std::unique_ptr<PromoIconManager> manager = std::make_unique<PromoIconManager>();
};

// What the headless promo server answers.
const PromoItemData kStandInFeed[] = {
    {"https://promo.example.com/icons/bakery.png", "market://details?id=com.example.promo.bakery", "Tiny Bakery",
     "com.example.promo.bakery"},
    {"https://promo.example.com/icons/garden.png", "market://details?id=com.example.promo.garden", "Star Garden",
     "com.example.promo.garden"},
    {"https://promo.example.com/icons/ocean.png", "market://details?id=com.example.promo.ocean", "Ocean Friends",
     "com.example.promo.ocean"},
    {"https://promo.example.com/icons/train.png", "market://details?id=com.example.promo.train", "Little Train",
     "com.example.promo.train"},
};

}  // namespace

PromoIconManager* PromoIconManager::Instance() {
    if (!engine::Engine::HasCurrent()) {
        // Kept so callers outside a run still get an object; it never reads a feed.
        static PromoIconManager detached;
        engine::LogWarning("PromoIconManager: no engine is running; the feed is not available");
        return &detached;
    }
    return engine::Engine::Current().GetService<PromoRun>().manager.get();
}

void PromoIconManager::DoInit() {
    if (!engine::Engine::HasCurrent()) {
        engine::LogError("PromoIconManager.DoInit: no engine is running");
        return;
    }
    bool answers = StandIns::Get().script.promoReady;
    StandIns::RecordNative("PromoIconManager", "DoInit");
    // The answer arrives on a later main-thread step, as a network reply would.
    engine::Engine::Current().PostMain([answers] {
        StandIns::RecordNative("PromoIconManager", "Response", {{"ok", answers}});
        if (answers) Instance()->ParseData();
    });
}

void PromoIconManager::ParseData() {
    games_.assign(std::begin(kStandInFeed), std::end(kStandInFeed));
    ready = true;
    engine::LogInfo("成功获取到数据");
}

void PromoIconManager::LogEvent(const std::string& eventName) {
    if (AnalyticsListener.empty()) {
        engine::LogError(kNoListener);
        return;
    }
    AnalyticsListener.Raise(eventName);
}

std::vector<PromoItemData> PromoIconManager::GetLoadingPromo() const {
    if (!ready || games_.empty() || !engine::Engine::HasCurrent()) return {};
    std::vector<PromoItemData> pool = games_;
    // Partial Fisher-Yates: the first places get distinct apps in random order.
    std::size_t places = std::min<std::size_t>(kLoadingPlaces, pool.size());
    for (std::size_t i = 0; i < places; ++i) {
        int j = engine::Random::Range(static_cast<int>(i), static_cast<int>(pool.size()));
        std::swap(pool[i], pool[static_cast<std::size_t>(j)]);
    }
    pool.resize(places);
    return pool;
}
