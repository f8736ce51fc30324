/*
 * Checks how the event hub keeps its listeners and calls them. Components made on engine objects
 * subscribe with a member function, a raiser method on the hub calls them in the order they were
 * added, and the calls land in a shared log that is compared as text. Raisers also leave trace
 * records, which are checked on their own. The last test pins the numeric values of the shared
 * enums.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "frame/LToolStatesEnum.h"
#include "frame/MyEvent.h"

using namespace engine;

namespace {

// Records its calls; `during` runs inside the handler.
struct Listener : Component {
    std::string tag;
    std::vector<std::string>* log = nullptr;
    std::function<void()> during;
    void OnLoad(SceneNameType s) {
        log->push_back(tag + ":" + std::string(EnumName(s)));
        // The call is logged before the hook runs, so the log shows the call order even when the
        // hook changes the list.
        if (during) during();
    }
    void OnPlain() { log->push_back(tag); }
};

class MyEventTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine, so the engine is already built when this initializer asks for the
    // hub.
    MyEvent* hub = MyEvent::Instance();
    std::vector<std::string> log;
    // The trace is reached through a shared accessor, so records left by an earlier test would
    // otherwise be counted.
    void SetUp() override { Trace::Get().Clear(); }
    Listener* Make(const std::string& tag) {
        auto* l = engine.CreateObject(tag)->AddComponent<Listener>();
        l->tag = tag;
        l->log = &log;
        return l;
    }
};

TEST_F(MyEventTest, ARaiseWorksOnTheListAsItWasWhenItBegan) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    Listener* d = Make("d");
    // b is removed while the raise that has yet to reach it is running, so it still gets this call
    // and misses the next. a runs this again on the second raise, when b is already gone, so
    // removing an absent listener must change nothing.
    a->during = [&] { hub->LoadSceneDone.Remove(b, &Listener::OnLoad); };
    bool added = false;
    c->during = [&] {
        // c runs on both raises; without the guard the second one would put d on the list twice.
        if (added) return;
        added = true;
        hub->LoadSceneDone.Add(d, &Listener::OnLoad);
    };
    hub->LoadSceneDone.Add(a, &Listener::OnLoad);
    hub->LoadSceneDone.Add(b, &Listener::OnLoad);
    hub->LoadSceneDone.Add(c, &Listener::OnLoad);

    hub->_LoadSceneDone(SceneNameType::DragonDen);
    EXPECT_EQ(log, (std::vector<std::string>{"a:DragonDen", "b:DragonDen", "c:DragonDen"}));
    log.clear();
    hub->_LoadSceneDone(SceneNameType::Remains);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Remains", "c:Remains", "d:Remains"}));
}

TEST_F(MyEventTest, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    hub->startLoadingScene.Add(a, &Listener::OnPlain);
    hub->startLoadingScene.Add(b, &Listener::OnPlain);
    hub->startLoadingScene.Add(a, &Listener::OnPlain);
    hub->_StartLoadingScene();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    // The list is a, b, a. Taking the last a leaves a, b, while taking the first would leave b, a.
    hub->startLoadingScene.Remove(a, &Listener::OnPlain);
    hub->_StartLoadingScene();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(MyEventTest, SwitchedOffListenersAreCalledDestroyedOnesAreNot) {
    Listener* off = Make("off");
    Listener* gone = Make("gone");
    Listener* last = Make("last");
    for (Listener* l : {off, gone, last}) hub->CloseLoading.Add(l, &Listener::OnLoad);
    off->gameObject()->SetActive(false);
    object::Destroy(gone->gameObject());
    // Gives the destruction a frame to take effect before the event is raised.
    engine.Step(1.0f / 60);

    hub->_CloseLoading(SceneNameType::ElvesHole);
    EXPECT_EQ(log, (std::vector<std::string>{"off:ElvesHole", "last:ElvesHole"}));
    EXPECT_EQ(hub->CloseLoading.size(), 2u) << "the destroyed listener is pruned";
}

TEST_F(MyEventTest, EveryRaiserIsTracedAndAnEmptyHubDoesNothingElse) {
    hub->_StartLoadingScene();
    hub->_GetMyData();
    hub->_LoadSceneDone(SceneNameType::SelectRoom);
    hub->_CloseLoading(SceneNameType::CookFood);
    hub->_UpdateShow_ToyCollInScene(LToolsEnum::Crystal_06);
    hub->WinFood();
    std::vector<std::string> seen;
    for (const auto& r : Trace::Get().OfKind("event")) {
        std::string s = r["name"].get<std::string>();
        // A record has an arg only when its raiser takes a parameter, and the arg is the enum
        // member's name, which gives texts such as LoadSceneDone(SelectRoom).
        if (r.contains("arg")) s += "(" + r["arg"].get<std::string>() + ")";
        seen.push_back(s);
    }
    // The records carry the event's name rather than the method's: WinFood() leaves winFood.
    EXPECT_EQ(seen, (std::vector<std::string>{"startLoadingScene", "GetMyData", "LoadSceneDone(SelectRoom)",
                                              "CloseLoading(CookFood)", "UpdateShow_ToyCollInScene(Crystal_06)",
                                              "winFood"}));
}

TEST_F(MyEventTest, WinFoodCallsWhatWasCombinedIntoIt) {
    int plain = 0;
    // A plain callable is added under a string key, a component with its member function; one
    // raise has to reach both kinds.
    hub->winFood.Add("counter", [&] { ++plain; });
    Listener* a = Make("a");
    hub->winFood.Add(a, &Listener::OnPlain);
    hub->WinFood();
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(MyEventTest, TheHubSurvivesSceneLoadsOnceStarted) {
    engine.Step(1.0f / 60);
    EXPECT_EQ(hub->gameObject()->scene(), engine.persistentScene());
    EXPECT_EQ(MyEvent::Instance(), hub);
}

TEST(SharedEnumsTest, MembersAreValuedInDeclarationOrder) {
    // Values run from 0 without gaps, so the last member equals the count minus one: 33 tools put
    // Crystal_06 at 32. Save records store tool states as numbers, so reordering LToolStatesEnum
    // would change what existing records mean.
    EXPECT_EQ(EnumCount<SceneNameType>(), 12u);
    EXPECT_EQ(EnumCount<LToolsEnum>(), 33u);
    EXPECT_EQ(EnumCount<LToolStatesEnum>(), 4u);
    struct Case {
        std::string_view name;
        int value;
        int expected;
    };
    Case cases[] = {
        {"SceneNameType::StartGame", int(SceneNameType::StartGame), 11},
        {"SceneNameType::DesignWand", int(SceneNameType::DesignWand), 9},
        {"LToolsEnum::Crystal_Yellow", int(LToolsEnum::Crystal_Yellow), 10},
        {"LToolsEnum::JigsawPuzzle_RD", int(LToolsEnum::JigsawPuzzle_RD), 20},
        {"LToolsEnum::Reel_Purple", int(LToolsEnum::Reel_Purple), 25},
        {"LToolsEnum::Crystal_06", int(LToolsEnum::Crystal_06), 32},
        {"LToolStatesEnum::WasUsed", int(LToolStatesEnum::WasUsed), 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
    EXPECT_EQ(EnumName(LToolsEnum::HollyWater), "HollyWater");
}

}  // namespace
