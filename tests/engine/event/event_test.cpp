/*
 * Checks which listeners an event calls, in what order, and what happens when the list changes
 * during a raise or an owner is destroyed. Listeners append their tag and the raised number to one
 * shared log, so a single comparison shows who ran and when.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/event/Event.h"

using namespace engine;

namespace {
// log must be set before the first raise, since both methods write through it unchecked; Make does
// this.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnRaise(int v) { log->push_back(tag + std::to_string(v)); }
    void Other(int v) { log->push_back(tag + "other" + std::to_string(v)); }
};
}  // namespace

class EventTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> log;
    Listener* Make(const std::string& tag) {
        auto* l = engine.CreateObject(tag)->AddComponent<Listener>();
        l->log = &log;
        l->tag = tag;
        return l;
    }
};

TEST_F(EventTest, RaiseUsesTheListenerListAsItWasWhenItBegan) {
    Event<int> ev;
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    ev.Add("adder", [&](int) { ev.Add(c, &Listener::OnRaise); });
    ev.Add("remover", [&](int) { ev.Remove(b, &Listener::OnRaise); });
    ev.Add(b, &Listener::OnRaise);
    ev.Add(a, &Listener::OnRaise);
    ev.Raise(1);
    // c, added during the raise, is not called; b, removed during it, still is.
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a1"}));
    log.clear();
    // The adder runs again and appends a second c, which has to wait for the next raise, so c2
    // appears once.
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "c2"}));
}

TEST_F(EventTest, DuplicatesRunTwiceAndRemoveTakesTheLastAdded) {
    Event<int> ev;
    Listener* a = Make("a");
    Listener* b = Make("b");
    ev.Add(a, &Listener::OnRaise);
    ev.Add(b, &Listener::OnRaise);
    ev.Add(a, &Listener::OnRaise);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // Removing a takes the third entry and leaves a, b; taking the first would have given b2, a2.
    EXPECT_TRUE(ev.Remove(a, &Listener::OnRaise));
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
    // The owner still listens, but with another method, so nothing matches.
    EXPECT_FALSE(ev.Remove(a, &Listener::Other));
}

TEST_F(EventTest, InactiveOwnersAreCalledDestroyedOwnersAreSkippedAndPruned) {
    Event<int> ev;
    Listener* a = Make("a");
    Listener* b = Make("b");
    ev.Add(a, &Listener::OnRaise);
    ev.Add(b, &Listener::OnRaise);
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    engine.Destroy(a->gameObject());
    // A step runs after Destroy so that the object is gone before the next raise.
    engine.Step(1.0f / 60);
    log.clear();
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
    // The raise also dropped the destroyed owner's entry, leaving b alone.
    EXPECT_EQ(ev.size(), 1u);
}

TEST_F(EventTest, EmptyTellsWhetherAnyoneListens) {
    Event<> ev;
    EXPECT_TRUE(ev.empty());
    ev.Add("x", [] {});
    EXPECT_FALSE(ev.empty());
    ev.Remove("x");
    EXPECT_TRUE(ev.empty());
}
