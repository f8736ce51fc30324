/*
 * Checks the promo feed and the loading page that draws on it. A scripted answer and one engine
 * step make the feed ready; showing a page then fills its items, and tapping an item opens its
 * store link through the URL gate. Showings and taps are reported as named events through the
 * manager's listener, which Listen collects in `events`.
 */
#include <set>
#include <string>
#include <vector>

#include "services/LoadingPromoPage.h"
#include "services/PromoIconManager.h"
#include "tests/services/ServiceTestBase.h"

namespace {

class PromoIconManagerTest : public ServiceTestBase {
protected:
    std::vector<std::string> events;
    // Has to be called before a page is shown, since events without a listener are lost and not
    // kept for later.
    void Listen() {
        PromoIconManager::Instance()->AnalyticsListener.Add("test", [this](std::string n) { events.push_back(n); });
    }
    // DoInit only starts the request and the step delivers the answer. Callers can show a page
    // right after this returns.
    void ReadFeed() {
        script().promoReady = true;
        PromoIconManager::Instance()->DoInit();
        e.Step(1.0f / 60);
    }
    LoadingPromoPage* MakePage() {
        engine::GameObject* o = e.CreateObject("PromoPanel");
        // The panel starts hidden, so its active state after Show is the work of Show.
        o->SetActive(false);
        return o->AddComponent<LoadingPromoPage>();
    }
};

}  // namespace

TEST_F(PromoIconManagerTest, TheFeedIsReadyOnlyAfterASuccessfulAnswer) {
    PromoIconManager* promo = PromoIconManager::Instance();
    script().promoReady = false;
    promo->DoInit();
    e.StepFrames(3);
    EXPECT_FALSE(promo->ready) << "a failed request is silent";
    EXPECT_FALSE(engine::LogSink::Get().Contains("成功获取到数据"));
    script().promoReady = true;
    // A failed request does not block a new one: this second call asks again, which is why two
    // DoInit records are expected below.
    promo->DoInit();
    EXPECT_FALSE(promo->ready) << "the answer arrives on a later step";
    e.Step(1.0f / 60);
    EXPECT_TRUE(promo->ready);
    EXPECT_EQ(Native("PromoIconManager", "DoInit").size(), 2u);
    {
        engine::Engine next;
        EXPECT_FALSE(PromoIconManager::Instance()->ready) << "each run fetches the feed anew";
    }
}

TEST_F(PromoIconManagerTest, EachShowingFillsEveryItemWithDistinctAppsAndLogsOneImpressionPerItem) {
    Listen();
    ReadFeed();
    LoadingPromoPage* page = MakePage();
    page->Show();
    EXPECT_TRUE(page->gameObject()->activeSelf());
    ASSERT_EQ(page->items.size(), std::size_t(PromoIconManager::kLoadingPlaces));
    page->Show();
    EXPECT_EQ(page->showCount, 2);
    EXPECT_EQ(page->items.size(), std::size_t(PromoIconManager::kLoadingPlaces)) << "items are built once";
    ASSERT_EQ(events.size(), 2u * PromoIconManager::kLoadingPlaces);
    std::set<std::string> lastShowing;
    // The items hold the apps of the latest showing only, so the names are compared with the
    // second half of the events. Item 0 of that showing is at index kLoadingPlaces, right after
    // the first showing's events.
    for (std::size_t i = 0; i < page->items.size(); ++i) {
        const std::string& name = page->items[i].dataSource.name;
        EXPECT_EQ(events[PromoIconManager::kLoadingPlaces + i], "L" + name + "出现的次数");
        lastShowing.insert(name);
    }
    EXPECT_EQ(lastShowing.size(), page->items.size()) << "no app twice on one page";
}

TEST_F(PromoIconManagerTest, ATapOpensTheStoreLinkThroughTheGateAndLogsTheTap) {
    Listen();
    ReadFeed();
    LoadingPromoPage* page = MakePage();
    page->Show();
    // Drops the impressions of the showing, so the tap's event stands alone in the comparison.
    events.clear();
    page->TapItem(1);
    const PromoItemData& tapped = page->items[1].dataSource;
    EXPECT_EQ(events, std::vector<std::string>{"L" + tapped.name + "点击的次数"});
    auto urls = engine::Trace::Get().OfKind("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], tapped.link);
    EXPECT_EQ(urls[0]["opened"], true);

    page->TapItem(7);
    EXPECT_EQ(events.size(), 1u) << "a tap outside the row does nothing";
    EXPECT_TRUE(Logged("LoadingPromoPage: no item 7 to tap", engine::LogLevel::Warning));
}

TEST_F(PromoIconManagerTest, EventsWithoutAListenerAreLostWithAnErrorLine) {
    ReadFeed();
    // Listen is not called here, so the impressions of this showing have nowhere to go.
    MakePage()->Show();
    EXPECT_TRUE(Logged(PromoIconManager::kNoListener, engine::LogLevel::Error));
}
