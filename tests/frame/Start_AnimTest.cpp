/*
 * Checks the title screen and the way from it into the game. The flow tests run a whole scenario,
 * read its trace as one JSON record per line and compare the order, frames and times of the
 * records. A first run goes from the title through the comic to "Loading" and the hub, while a
 * returning run skips the comic. The fixture tests build a small title scene by hand and raise the
 * button's events directly, without a scenario.
 */
#include "frame/Start_Anim.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Scenario.h"
#include "engine/camera/Camera.h"
#include "engine/data/Preferences.h"
#include "frame/SaveReadInfo.h"
#include "frame/StartRegistration.h"
#include "frame/SwitchRegistration.h"
#include "play/MyCollButton.h"
#include "play/Registration.h"

using nlohmann::json;

namespace {

// The trace of a scenario under tests/fixtures/scenarios, one record a line.
std::vector<json> RunTrace(const std::string& name) {
    // The runner registers the kernel; the scenes also need these.
    RegisterFrameStart();
    RegisterPlayCore();
    RegisterFrameSwitch();
    std::ostringstream out, err;
    int rc = app::RunScenario(std::string(PP_FIXTURES_DIR) + "/scenarios/" + name, out, err);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void. After a failed run the caller gets whatever was traced so far.
    EXPECT_EQ(rc, 0) << err.str();
    std::vector<json> lines;
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) lines.push_back(json::parse(line));
    return lines;
}

// The contains check comes first because operator[] on a const json must not be given a missing
// key. For the same reason every record needs a "kind".
bool Is(const json& l, const char* kind, const char* key, const std::string& value) {
    return l["kind"] == kind && l.contains(key) && l[key] == value;
}

// Index of the first line at or after `from` that matches, else -1.
template <class Pred>
int Find(const std::vector<json>& lines, Pred pred, int from = 0) {
    // Callers must rule out -1 before using the result as an index. Passing `from` skips earlier
    // records of the same sort.
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (pred(lines[i])) return i;
    return -1;
}

// The preference value is itself JSON held in a string, so it needs a second parse.
json Record(const json& prefLine) { return json::parse(prefLine["value"].get<std::string>()); }

TEST(Start_AnimFlow, FirstRunPlaysTheComicStoresTheFlagAndLoads) {
    auto lines = RunTrace("first_run.json");
    ASSERT_FALSE(lines.empty());

    // Start-up order: privacy, tracking, promo feed, analytics, ads, logo, version check.
    std::vector<std::string> order;
    // Only native calls of the first frame are collected; the later callbacks and the end of the
    // logo are looked up separately.
    for (const auto& l : lines)
        if (l["kind"] == "native" && l["frame"] == 1) order.push_back(l["service"].get<std::string>() + "." +
                                                                       l["call"].get<std::string>());
    std::vector<std::string> expected = {"DezoUser.ShowPrivacyAtFirst", "ATT.OnReady", "PromoIconManager.DoInit",
                                         "Firebase.CheckAndFixDependenciesAsync"};
    // Guards the range of four taken from the front on the next line.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 4), expected);
    // A call that is absent yields order.size(). The chain below still catches it: such a position
    // is not less than a later one, and the last call must sit at a real index.
    auto pos = [&](const std::string& call) {
        return std::find(order.begin(), order.end(), call) - order.begin();
    };
    EXPECT_LT(pos("AdMobInterstitialAds.LoadInterstitial"), pos("AdMobRewardedAds.LoadRewardedAd"));
    EXPECT_LT(pos("AdMobRewardedAds.LoadRewardedAd"), pos("DezoverseAnim.Play"));
    EXPECT_LT(pos("DezoverseAnim.Play"), pos("MyVersionChecker.CheckVersion"));
    // The version check comes last, except that a promo response may arrive after it in the same
    // frame and move it one place forward.
    EXPECT_EQ(pos("MyVersionChecker.CheckVersion"), static_cast<long>(order.size()) - 1 -
                                                        (order.back() == "PromoIconManager.Response" ? 1 : 0));

    // The title music once the logo has ended.
    int logoEnd = Find(lines, [](const json& l) { return Is(l, "native", "call", "EndReached"); });
    int music = Find(lines, [](const json& l) { return Is(l, "sound", "clip", "SelectRoom_Bg"); });
    ASSERT_GE(logoEnd, 0);
    // A missing sound gives -1, which fails here too because logoEnd is at least 0.
    EXPECT_GT(music, logoEnd);

    // The press: the new record, the enter sound and the analytics event in one frame.
    int press = Find(lines, [](const json& l) { return Is(l, "sound", "clip", "enterBtn"); });
    ASSERT_GE(press, 0);
    // The first write of "data" in the trace, which must be the one caused by the press.
    int fresh = Find(lines, [](const json& l) { return Is(l, "pref", "key", "data"); });
    ASSERT_GE(fresh, 0);
    json newRecord = Record(lines[fresh]);
    EXPECT_EQ(newRecord["firstInGame"], true);
    EXPECT_EQ(newRecord["storeVersion_ios"], "0.0.1");
    EXPECT_EQ(newRecord["watchedOPAnim"], false);
    EXPECT_EQ(newRecord["PlayCount"], 0) << "the press adds to the record in memory only";
    // Equal frame numbers show that the press creates and stores the record at once, not in a
    // later step.
    EXPECT_EQ(lines[fresh]["frame"], lines[press]["frame"]);
    int event = Find(lines, [](const json& l) { return Is(l, "analytics", "name", Start_Anim::kStartEvent); });
    ASSERT_GE(event, 0);
    EXPECT_EQ(lines[event]["frame"], lines[press]["frame"]);

    // The comic: its last page ends one second after it starts, the record is
    // written half a second later, then "Loading" loads.
    int lastPage = Find(lines, [](const json& l) { return Is(l, "anim", "object", "OPAnim/_3/2-1"); });
    ASSERT_GE(lastPage, 0);
    // The search starts behind the first write, otherwise it would find the new record again.
    int written = Find(lines, [](const json& l) { return Is(l, "pref", "key", "data"); }, fresh + 1);
    ASSERT_GE(written, 0);
    EXPECT_GT(written, lastPage);
    double waited = lines[written]["time"].get<double>() - lines[lastPage]["time"].get<double>();
    // One second of the last page plus the half second before the write.
    EXPECT_NEAR(waited, 1.5, 0.04);
    json stored = Record(lines[written]);
    EXPECT_EQ(stored["watchedOPAnim"], true);
    // The play added by the press was missing from the first write and reaches the store only now.
    EXPECT_EQ(stored["PlayCount"], 1);
    EXPECT_EQ(stored["firstInGame"], true);
    int loading = Find(lines, [](const json& l) { return Is(l, "scene", "name", "Loading") && l["op"] == "load"; });
    ASSERT_GT(loading, written);
    // The scene change shows up exactly one frame after the write.
    EXPECT_EQ(lines[loading]["frame"].get<int>(), lines[written]["frame"].get<int>() + 1);

    // Boot: "Main" after at least 100 counted frames, the hub entered, "Loading" gone.
    int mainLoad = Find(lines, [](const json& l) { return Is(l, "scene", "name", "Main") && l["op"] == "load"; });
    ASSERT_GT(mainLoad, loading);
    EXPECT_GE(lines[mainLoad]["frame"].get<int>() - lines[loading]["frame"].get<int>(), 100);
    // Searched from the load of "Main", so an earlier event of the same name cannot match.
    int done = Find(lines, [](const json& l) { return Is(l, "event", "name", "LoadSceneDone"); }, mainLoad);
    ASSERT_GE(done, 0);
    EXPECT_EQ(lines[done]["arg"], "SelectRoom");
    // "Loading" may be unloaded only after the hub is entered, so the search begins at that event.
    EXPECT_GE(Find(lines, [](const json& l) { return Is(l, "scene", "name", "Loading") && l["op"] == "unload"; },
                   done),
              0);
}

TEST(Start_AnimFlow, ReturningRunGoesStraightToLoadingAfterTheWaits) {
    auto lines = RunTrace("returning_run.json");
    int privacy = Find(lines, [](const json& l) { return Is(l, "native", "call", "ShowPrivacyAtFirst"); });
    int tracking = Find(lines, [](const json& l) { return Is(l, "native", "call", "OnReady"); });
    ASSERT_GE(privacy, 0);
    ASSERT_GE(tracking, 0);
    // The tracking step waits for the privacy callback, five frames late here.
    EXPECT_GE(lines[tracking]["frame"].get<int>() - lines[privacy]["frame"].get<int>(), 5);

    int press = Find(lines, [](const json& l) { return Is(l, "sound", "clip", "enterBtn"); });
    ASSERT_GE(press, 0);
    int loading = Find(lines, [](const json& l) { return Is(l, "scene", "name", "Loading") && l["op"] == "load"; });
    ASSERT_GE(loading, 0);
    // With the flag already stored, the press requests the scene at once and the load follows in
    // the next frame.
    EXPECT_EQ(lines[loading]["frame"].get<int>(), lines[press]["frame"].get<int>() + 1);
    // rfind with position 0 is a prefix test, so it covers the comic object and everything below
    // it. The result -1 means that no such record exists.
    EXPECT_EQ(Find(lines, [](const json& l) { return l["kind"] == "anim" && l["object"].get<std::string>().rfind(
                                                                                 "OPAnim", 0) == 0; }),
              -1)
        << "no comic once it was watched";
    // Nothing writes the record: the added play stays in memory.
    EXPECT_EQ(Find(lines, [](const json& l) { return Is(l, "pref", "key", "data"); }), -1);
}

TEST(Start_AnimFlow, BundledBootReachesTheHub) {
    RegisterFrameStart();
    RegisterPlayCore();
    RegisterFrameSwitch();
    std::ostringstream out, err;
    // ASSERT is possible here since a test body returns void; a failed run stops before its trace
    // is parsed.
    ASSERT_EQ(app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/boot.json", out, err), 0) << err.str();
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    int loading = Find(lines, [](const json& l) { return Is(l, "scene", "name", "Loading") && l["op"] == "load"; });
    int mainLoad = Find(lines, [](const json& l) { return Is(l, "scene", "name", "Main") && l["op"] == "load"; });
    int done = Find(lines, [](const json& l) { return Is(l, "event", "name", "LoadSceneDone"); });
    int closed = Find(lines, [](const json& l) { return Is(l, "event", "name", "CloseLoading"); });
    int unloaded = Find(lines, [](const json& l) { return Is(l, "scene", "name", "Loading") && l["op"] == "unload"; });
    ASSERT_GE(loading, 0);
    // The chain also proves that each record exists: loading is at least 0, so a -1 further on
    // breaks one of the comparisons.
    EXPECT_LT(loading, mainLoad);
    EXPECT_LT(mainLoad, done);
    EXPECT_LT(done, closed);
    EXPECT_LT(closed, unloaded);
    EXPECT_EQ(lines[done]["arg"], "SelectRoom");
    // The close event is due half a second after the hub is reported as entered.
    EXPECT_NEAR(lines[closed]["time"].get<double>() - lines[done]["time"].get<double>(), 0.5, 0.02);
    // The switch writes its own traces at error level; nothing else may.
    EXPECT_EQ(Find(lines,
                   [](const json& l) {
                       // Records that are not errors are passed over first, so "text" is read only
                       // from error logs. Two texts are allowed: those beginning with
                       // "PushSelectRoom" and one exact sentence.
                       if (l["kind"] != "log" || l["level"] != "error") return false;
                       std::string t = l["text"].get<std::string>();
                       return t.rfind("PushSelectRoom", 0) != 0 && t != "第一次进入游戏";
                   }),
              -1)
        << "the bundled boot logs no error";
    int entered = Find(lines, [](const json& l) { return Is(l, "event", "name", "LoadSceneDone") && l["arg"] == "Dungeon"; });
    EXPECT_GT(entered, closed) << "the boot ends with one switch from the hub";
}

class Start_AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Preferences::Install(nullptr);
        title = e.CreateObject("Title");
        // The title stays off until its fields are filled, because activating it runs the wake
        // step that the tests look at.
        title->SetActive(false);
        btnObj = e.CreateObject("StartButton");
        engine::GameObject* img = e.CreateObject("StartImg", btnObj->transform());
        img->AddComponent<engine::SpriteRenderer>();
        btn = btnObj->AddComponent<MyCollButton>();
        comic = e.CreateObject("OPAnim");
        comic->SetActive(false);
        ui0 = e.CreateObject("ui0");
        ui1 = e.CreateObject("ui1");
        figure = e.CreateObject("renwu1");
        figure->SetActive(false);
        anim = title->AddComponent<Start_Anim>();
        anim->startBtn = btn;
        anim->opAnim = comic;
        anim->UIs = {ui0, ui1};
        anim->renwu1 = figure;
        title->SetActive(true);
    }

    // The engine owns the objects created through it, so the raw pointers below are never deleted
    // here and must not be used once it is gone.
    engine::Engine e;
    engine::GameObject *title, *btnObj, *comic, *ui0, *ui1, *figure;
    MyCollButton* btn = nullptr;
    Start_Anim* anim = nullptr;
};

TEST_F(Start_AnimTest, WakeHidesTheInterfaceAndTheLogoEndShowsItAndWiresTheButton) {
    EXPECT_FALSE(ui0->activeSelf());
    EXPECT_FALSE(ui1->activeSelf());
    // The fixture never assigns startSR; the component has to find the renderer on the button's
    // child itself.
    ASSERT_TRUE(anim->startSR);
    // Called directly in place of waiting for the logo to end.
    anim->PlayStartAnim();
    EXPECT_TRUE(ui0->activeSelf());
    EXPECT_TRUE(ui1->activeSelf());
    EXPECT_TRUE(figure->activeSelf());

    btn->OnMouseDown_.Raise();
    // A press darkens the picture to 0.78 and the release restores full white.
    EXPECT_FLOAT_EQ(anim->startSR->color.r, 0.78f);
    btn->OnMouseUp_.Raise();
    EXPECT_EQ(anim->startSR->color, engine::Color::White());
}

TEST_F(Start_AnimTest, EachClickAddsOnePlayAndTheFirstOpensTheComic) {
    anim->PlayStartAnim();
    // A second end of the logo must not wire the press twice.
    anim->PlayStartAnim();
    btn->OnMouseClick.Raise();
    MyDataInfo* data = SaveReadInfo::Instance()->DataInfo();
    // If the second call had added another handler, this single click would count 2.
    EXPECT_EQ(data->PlayCount, 1);
    EXPECT_TRUE(comic->activeSelf());
    // The comic is already open by now, yet the click is still counted.
    btn->OnMouseClick.Raise();
    EXPECT_EQ(data->PlayCount, 2);
}

TEST_F(Start_AnimTest, FitScreenWidensOnlyScreensTallerThanWide16By9) {
    struct Case {
        int w, h;
        float expected;
    };
    // The third screen has a height to width ratio of 0.75 against the design's 0.5625, so 5.4
    // grows to 7.2. The 16:9 screen and the wider one keep 5.4.
    const Case cases[] = {{1920, 1080, 5.4f}, {2400, 1080, 5.4f}, {1440, 1080, 5.4f * 0.75f / 0.5625f}};
    auto* cam = title->AddComponent<engine::Camera>();
    for (const Case& c : cases) {
        engine::Screen::Set(c.w, c.h);
        // FitScreen changes the size in place, so each case has to start again from 5.4.
        cam->orthographicSize = 5.4f;
        anim->FitScreen();
        EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-4) << c.w << "x" << c.h;
    }
    // The screen size is global and would otherwise reach later tests.
    engine::Screen::Set(1920, 1080);
}

}  // namespace
