#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"
#include "play/LToolsClue_Panel.h"
#include "play/LToolsHint.h"
#include "play/LToolsHint_Book.h"
#include "play/LToolsHint_Book_Page.h"
#include "services/AdMobInterstitialAds.h"
#include "tests/play/PlayWorld.h"

namespace {

constexpr float kDt = 0.05f;
// The position is the entry number: entries 2 and 3 are Crown and Seed. A case may ask for at most
// six entries.
const LToolsEnum kTools[] = {LToolsEnum::Apple, LToolsEnum::Flour, LToolsEnum::Crown, LToolsEnum::Seed,
                             LToolsEnum::Soil, LToolsEnum::Steak};

engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    return MakeObject(name, parent);
}

engine::Button* ButtonChild(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = Child(name, parent);
    // The button carries its own image, which the language test reads to see which ad sprite it
    // was given.
    o->AddComponent<engine::Image>();
    return o->AddComponent<engine::Button>();
}

// The hint book panel as the screen UI holds it: switched off until the hint
// button opens it, the book with two pages, and the clue panel over it.
class HintBookTest : public PlayWorld {
protected:
    engine::GameObject* panel = nullptr;
    engine::GameObject* cluePanel = nullptr;
    engine::Ref<LToolsHint> hint;
    engine::Ref<LToolsHint_Book> book;
    engine::Ref<LToolsClue_Panel> clue;
    std::vector<engine::Ref<LToolsHint_Book_Page>> pages;
    std::vector<std::shared_ptr<engine::Sprite>> clueSprites;
    // Read by Build, so a case sets it beforehand.
    int entries = 5;

    void SetUp() override {
        PlayWorld::SetUp();
        // The name table is shared by all panels, so it is cleared before each test and again
        // after it.
        LToolsHint::SetToolNames(nullptr);
        active = {SceneNameType::Dungeon};
        Boot();
        AdMobInterstitialAds::Instance()->InitInterstitialAds(2, true);
        // No ad is ready unless a test asks for one.
        StandIns::Get().script.adsLoaded = 0;
        e.Step(kDt);
    }
    void TearDown() override {
        LToolsHint::SetToolNames(nullptr);
        PlayWorld::TearDown();
    }

    void Build() {
        engine::GameObject* canvas = Obj("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panel = Child("LToolsHint", canvas);
        // Switched off before the children are added, so the panel starts only when a test opens
        // it.
        panel->SetActive(false);
        Child("bgImg", panel)->AddComponent<engine::Image>();
        ButtonChild("closeBtn", panel);
        engine::GameObject* bookObj = Child("book", panel);
        ButtonChild("lBtn", bookObj);
        ButtonChild("rBtn", bookObj);
        // The left page is added first, which makes pages[0] the left one and pages[1] the right
        // one.
        for (const char* side : {"LPage", "RPage"}) {
            engine::GameObject* page = Child(side, bookObj);
            ButtonChild("adBtn", page);
            Child("lImg", page)->AddComponent<engine::Image>();
            Child("lText", page)->AddComponent<engine::Text>();
            pages.emplace_back(page->AddComponent<LToolsHint_Book_Page>());
        }
        book = bookObj->AddComponent<LToolsHint_Book>();
        cluePanel = Child("CluePanel", panel);
        cluePanel->SetActive(false);
        Child("RImg", cluePanel)->AddComponent<engine::Image>();
        ButtonChild("closeBtn", cluePanel);
        Child("book", cluePanel);
        clue = cluePanel->AddComponent<LToolsClue_Panel>();

        // Added last, when the book and the clue panel it refers to exist.
        LToolsHint* h = panel->AddComponent<LToolsHint>();
        h->lToolsHint_Book = book;
        h->lToolsHint_Panel = clue;
        // The two ad sprites differ in width, 10 against 20, so the button's size tells the
        // language.
        h->adSpr_zh = engine::Sprite::CreateWithoutTexture({0, 0, 10, 10});
        h->adSpr_en = engine::Sprite::CreateWithoutTexture({0, 0, 20, 10});
        for (int i = 0; i < entries; ++i) {
            // Kept in entry order, so a test can compare the clue shown with the entry it belongs
            // to.
            clueSprites.push_back(engine::Sprite::CreateWithoutTexture({0, 0, 30, 30}));
            h->pageInfos.push_back({kTools[i], engine::Sprite::CreateWithoutTexture({0, 0, 40, 40}), clueSprites.back()});
        }
        hint = h;
    }

    // Destroys the panel's canvas, for the next case's own.
    void Clear() {
        e.Destroy(panel->transform()->parent()->gameObject());
        // Steps once so that the destruction is carried out before the next Build.
        e.Step(kDt);
        // Build appends to both lists; left filled, pages[0] would still refer to the destroyed
        // panel.
        pages.clear();
        clueSprites.clear();
    }
    // Presses the hint button and steps until the panel's start has run.
    void Open() {
        hint->OpenPanel_Click();
        e.Step(kDt);
    }
    // The path must name an existing child that carries a button, as the result of Find is used
    // directly.
    engine::Button* Btn(engine::GameObject* parent, const char* path) const {
        return parent->transform()->Find(path)->gameObject()->GetComponent<engine::Button>();
    }
    // The entries shown on the left and right pages; -1 for a page switched off.
    std::pair<int, int> Spread() const {
        auto shown = [](const engine::Ref<LToolsHint_Book_Page>& p) {
            // A page switched off may still hold an old index, so -1 is given instead. The page's
            // own switch is read, not that of its parents.
            return p->gameObject()->activeSelf() ? p->imgIndex : -1;
        };
        return {shown(pages[0]), shown(pages[1])};
    }
    // Counts from the last time the trace was cleared.
    static int AnalyticsCount(const std::string& name) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("analytics"))
            if (r["name"] == name) ++n;
        return n;
    }
    static int NativeCount(const std::string& service, const std::string& call) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("native"))
            if (r["service"] == service && r["call"] == call) ++n;
        return n;
    }
};

}  // namespace

TEST_F(HintBookTest, OpeningPopsTheBookInAndFadesTheBackgroundThenCloseSwitchesItOff) {
    Build();
    Open();
    ASSERT_TRUE(panel->activeSelf());
    engine::Image* bg = panel->transform()->Find("bgImg")->gameObject()->GetComponent<engine::Image>();
    EXPECT_TRUE(Btn(panel, "closeBtn")->gameObject()->activeSelf());
    // Open has run a single step of 0.05 s, so the pop and the fade are caught part way.
    EXPECT_LT(book->transform()->localScale().x, 1);
    EXPECT_LT(bg->color().a, 1);
    // Seven more steps, enough for both to finish.
    e.StepSeconds(0.35f, kDt);
    EXPECT_FLOAT_EQ(book->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(bg->color().a, 1);
    EXPECT_EQ(Spread(), std::make_pair(0, 1));

    Btn(panel, "closeBtn")->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Btn(panel, "closeBtn")->gameObject()->activeSelf());
}

// What the fourth press meets, and whether the book is already open right after it.
struct CadenceCase {
    const char* name;
    int adsLoaded;
    bool openBeforeAdEnds;
};

TEST_F(HintBookTest, EveryFourthPressShowsAnInterstitialBeforeTheBookOpens) {
    Build();
    const CadenceCase cases[] = {
        {"an ad ready: the book waits for it", 1, false},
        {"no ad ready: the book opens at once", 0, true},
    };
    for (const CadenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Trace::Get().Clear();
        // Three presses pass without an ad; closing in between makes each of them a fresh opening.
        for (int press = 1; press <= 3; ++press) {
            Open();
            EXPECT_TRUE(panel->activeSelf()) << "press " << press;
            hint->closePanel();
        }
        EXPECT_EQ(NativeCount("AdMobInterstitialAds", "Show"), 0);
        StandIns::Get().script.adsLoaded = c.adsLoaded;
        StandIns::Get().script.adOpenSeconds = 1;
        // Pressed without the step that Open adds, so the state is read before any ad time has
        // passed.
        hint->OpenPanel_Click();
        // The count goes back to 0 on the press itself, whether or not an ad was ready.
        EXPECT_EQ(hint->openPanelTimes, 0);
        EXPECT_EQ(panel->activeSelf(), c.openBeforeAdEnds);
        EXPECT_EQ(NativeCount("AdMobInterstitialAds", "Show"), c.adsLoaded);
        // Longer than the scripted ad of 1 s, so it has closed by now.
        e.StepSeconds(1.2f, kDt);
        EXPECT_TRUE(panel->activeSelf()) << "the book opens once the ad has closed";
        // Every press is recorded once, the one with the ad included.
        EXPECT_EQ(AnalyticsCount(LToolsHint::kOpenEvent), 4);
        hint->closePanel();

        Open();
        EXPECT_TRUE(panel->activeSelf()) << "the count starts again";
        EXPECT_EQ(hint->openPanelTimes, 1);
        hint->closePanel();
        // The press above left the count at 1. Without this the next case's third press would
        // already be the fourth.
        hint->openPanelTimes = 0;
    }
}

struct TurnCase {
    const char* name;
    int entries;
    std::vector<int> presses;  // page buttons in order: +2 right, -2 left
    // One expected spread for each press, at the same index.
    std::vector<std::pair<int, int>> spreads;
};

TEST_F(HintBookTest, PagesTurnTwoAtATimeAndWrapRoundAtBothEnds) {
    // The left index moves by two: with five entries 0, 2, 4 and back to 0, where 4 stands alone
    // with the right page off. Going left from 0 lands on the last spread, 4 for five entries and
    // 2 for four. With one entry or none the spread stays put.
    const TurnCase cases[] = {
        {"five entries, right", 5, {2, 2, 2}, {{2, 3}, {4, -1}, {0, 1}}},
        {"five entries, left from the first spread", 5, {-2, -2}, {{4, -1}, {2, 3}}},
        {"four entries, left from the first spread", 4, {-2, 2}, {{2, 3}, {0, 1}}},
        {"one entry", 1, {2, -2}, {{0, -1}, {0, -1}}},
        {"no entries", 0, {-2, 2}, {{-1, -1}, {-1, -1}}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        entries = c.entries;
        Build();
        Open();
        EXPECT_EQ(Spread(), c.entries > 1 ? std::make_pair(0, 1) : std::make_pair(c.entries ? 0 : -1, -1));
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            Btn(book->gameObject(), c.presses[i] > 0 ? "rBtn" : "lBtn")->Press();
            EXPECT_EQ(Spread(), c.spreads[i]) << "after press " << i;
            // Holds for an empty book too, where turning left must not take the index below 0.
            EXPECT_GE(hint->leftPageIndex, 0);
        }
        hint->closePanel();
        Clear();
    }
}

TEST_F(HintBookTest, TheBookReopensAtTheSpreadLastShown) {
    Build();
    Open();
    Btn(book->gameObject(), "rBtn")->Press();
    // Closing only switches the panel off, so the spread reached before is still there on the next
    // opening.
    hint->closePanel();
    Open();
    EXPECT_EQ(Spread(), std::make_pair(2, 3));
}

struct LanguageCase {
    const char* language;
    bool tableInstalled;
    const char* pageText;
    // Also picks the expected ad sprite: 10 for the Chinese one, 20 for the English one.
    float adButtonWidth;
};

TEST_F(HintBookTest, APageShowsItsToolNameAndClueButtonInTheAppLanguage) {
    const LanguageCase cases[] = {
        {"ChineseSimplified", true, "苹果", 10},
        {"English", true, "Apple pie apple", 20},
        {"English", false, "Apple", 20},
    };
    // These sprites have no texture, so the image takes its native size from the sprite's
    // rectangle. Other assets are turned down with false.
    engine::Image::SetSpriteMetrics([](const engine::Asset& a, engine::Image::SpriteMetrics& out) {
        const auto* s = dynamic_cast<const engine::Sprite*>(&a);
        if (!s) return false;
        out.pixelSize = {s->rect().width, s->rect().height};
        return true;
    });
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.tableInstalled ? " with table" : " without table"));
        engine::AppInfo::Get().systemLanguage = c.language;
        // The language answer is cached; without the reset a case would keep the language of the
        // one before it.
        DontDestory::ResetIszhCache();
        if (c.tableInstalled)
            LToolsHint::SetToolNames([](LToolsEnum t) -> std::optional<LToolsHint::ToolNames> {
                if (t == LToolsEnum::Apple) return LToolsHint::ToolNames{"苹果", "Apple pie apple"};
                return std::nullopt;
            });
        else LToolsHint::SetToolNames(nullptr);
        Build();
        Open();
        EXPECT_EQ(pages[0]->lText->text(), c.pageText);
        // Holds in all three cases, as the installed table names only Apple.
        EXPECT_EQ(pages[1]->lText->text(), "Flour") << "a tool the table lacks shows its member name";
        engine::Image* ad = pages[0]->watchAd_Btn->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(ad->sprite(), c.adButtonWidth == 10 ? hint->adSpr_zh : hint->adSpr_en);
        engine::Vector2 size;
        ASSERT_TRUE(ad->NativeSize(size));
        EXPECT_FLOAT_EQ(size.x, c.adButtonWidth);
        hint->closePanel();
        Clear();
    }
    // The hook is shared by all images, so it is taken out again for later tests.
    engine::Image::SetSpriteMetrics(nullptr);
}

// An ad can be ready and still earn nothing, so readiness and opened content are set separately.
struct ClueCase {
    const char* name;
    int adsLoaded;
    bool contentOpened;
    bool clueShown;
    int alerts;
};

TEST_F(HintBookTest, TheClueShowsOnlyAfterAnAdWhoseContentOpened) {
    const ClueCase cases[] = {
        {"ad watched", 1, true, true, 0},
        {"ad closed before its content opened", 1, false, false, 0},
        {"no ad: the network alert", 0, true, false, 1},
    };
    for (const ClueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        Open();
        Btn(book->gameObject(), "rBtn")->Press();  // entries 2 and 3
        // Drops what opening and turning recorded, so the counts below belong to the ad button
        // alone.
        engine::Trace::Get().Clear();
        StandIns::Get().script.adsLoaded = c.adsLoaded;
        StandIns::Get().script.rewardContentOpened = c.contentOpened;
        StandIns::Get().script.adOpenSeconds = 0.5f;
        // The right page of this spread shows entry 3, Seed, which fixes both the event name and
        // the clue sprite expected below.
        Btn(pages[1]->gameObject(), "adBtn")->Press();
        EXPECT_FALSE(cluePanel->activeSelf()) << "nothing shows while the ad is up";
        // Outlasts the scripted ad of 0.5 s.
        e.StepSeconds(0.7f, kDt);
        EXPECT_EQ(cluePanel->activeSelf(), c.clueShown);
        EXPECT_EQ(NativeCount("MyAlert", "ShowAlertDialog"), c.alerts);
        // The clue event is recorded only when the clue is shown, not for the press itself.
        EXPECT_EQ(AnalyticsCount(std::string(LToolsHint_Book_Page::kClueEventPrefix) + "Seed"), c.clueShown ? 1 : 0);
        if (c.clueShown) {
            EXPECT_EQ(clue->rImg->sprite(), clueSprites[3]);
            engine::Transform* inner = clue->hintPanel->transform();
            e.StepSeconds(0.35f, kDt);
            EXPECT_FLOAT_EQ(inner->localScale().x, 1) << "popped in after 0.3 s";
            Btn(cluePanel, "closeBtn")->Press();
            // Checked 0.1 s into the closing, when the panel must still be on, and again at 0.25
            // s, when it must be off.
            e.StepSeconds(0.1f, kDt);
            EXPECT_TRUE(cluePanel->activeSelf()) << "the clue shrinks for 0.2 s first";
            e.StepSeconds(0.15f, kDt);
            EXPECT_FALSE(cluePanel->activeSelf());
        }
        hint->closePanel();
        Clear();
    }
}
