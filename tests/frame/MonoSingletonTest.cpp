/*
 * Checks how a component singleton finds or makes its instance, using a probe that writes its
 * Awake and Init calls to a journal. Access takes over an active instance in the scene; if there
 * is none, it creates a root object named after the class. Init runs once per instance, on the
 * access that adopts or creates it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "frame/MonoSingleton.h"

using namespace engine;

// At namespace scope so its name reads plainly in "Singleton of ...".
class KernelProbeManager : public MonoSingleton<KernelProbeManager> {
public:
    // Static because Instance() may create the probe itself, which leaves no chance to set a
    // member before Awake runs. Null turns recording off.
    static inline std::vector<std::string>* journal = nullptr;
    int initCount = 0;
    void Awake() override {
        if (journal) journal->push_back("Awake " + gameObject()->name());
    }
    void Init() override {
        ++initCount;
        if (journal) journal->push_back("Init " + gameObject()->name());
    }
};

namespace {

class MonoSingletonTest : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> journal;
    void SetUp() override { KernelProbeManager::journal = &journal; }
    // The vector is declared after the engine and so destroyed before it; the pointer must be
    // cleared before either goes.
    void TearDown() override { KernelProbeManager::journal = nullptr; }
};

TEST_F(MonoSingletonTest, AdoptsAnActiveSceneInstanceAndInitsItOnce) {
    GameObject* placed = engine.CreateObject("Placed");
    auto* mine = placed->AddComponent<KernelProbeManager>();
    // Drops the Awake entry made while placing the object, so only the work of Instance() is left
    // to compare.
    journal.clear();

    EXPECT_EQ(KernelProbeManager::Instance(), mine);
    EXPECT_EQ(KernelProbeManager::Instance(), mine);
    EXPECT_EQ(mine->initCount, 1);
    EXPECT_EQ(engine.FindByPath("Singleton of KernelProbeManager"), nullptr) << "no object may be created";
    EXPECT_EQ(journal, std::vector<std::string>{"Init Placed"});
}

TEST_F(MonoSingletonTest, AfterDestructionTheNextAccessCreatesAFreshObjectAndInitsAgain) {
    GameObject* placed = engine.CreateObject("Placed");
    placed->AddComponent<KernelProbeManager>();
    KernelProbeManager::Instance();
    object::Destroy(placed);
    // The destroy takes effect during this frame, so the next access finds no instance.
    engine.Step(1.0f / 60);
    journal.clear();

    KernelProbeManager* made = KernelProbeManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "Singleton of KernelProbeManager");
    EXPECT_EQ(made->gameObject()->parent(), nullptr);
    EXPECT_EQ(made->initCount, 1);
    // Wake-up runs while the component is added, before Init.
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake Singleton of KernelProbeManager",
                                                 "Init Singleton of KernelProbeManager"}));
    EXPECT_EQ(KernelProbeManager::Instance(), made);
    EXPECT_EQ(made->initCount, 1);
}

TEST_F(MonoSingletonTest, AnInactiveSceneInstanceIsNotAdopted) {
    GameObject* placed = engine.CreateObject("Placed");
    auto* hidden = placed->AddComponent<KernelProbeManager>();
    // Switched off before the first access, so the search passes over it and Init never reaches
    // it.
    placed->SetActive(false);

    KernelProbeManager* got = KernelProbeManager::Instance();
    EXPECT_NE(got, hidden);
    EXPECT_EQ(got->gameObject()->name(), "Singleton of KernelProbeManager");
    EXPECT_EQ(hidden->initCount, 0);
}

TEST_F(MonoSingletonTest, AnInstanceDestroyedThisFrameIsNotAdoptedAgain) {
    KernelProbeManager* first = KernelProbeManager::Instance();
    object::Destroy(first->gameObject());
    engine.Step(1.0f / 60);
    KernelProbeManager* second = KernelProbeManager::Instance();
    EXPECT_NE(second, nullptr);
    // The count belongs to the instance, so 1 means that the replacement had its own Init. The two
    // pointers are not compared, as first may dangle by now and its address may be in use again.
    EXPECT_EQ(second->initCount, 1);
}

}  // namespace
