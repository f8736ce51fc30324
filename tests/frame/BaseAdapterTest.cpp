/*
 * Exercises BaseAdapter, which turns a data list into copies of a template under its own object
 * and passes each copy to a callback with its item and position. The fixture records these
 * bindings and the frames in which a finish is reported, and the tests compare them with the names
 * of the child objects. Together they cover building at once or paced over frames, and the reload
 * modes Clear, Remove, Add and Modify. CoroutineFactory is static and shared by all adapters, so
 * it is set before each test and reset after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "frame/BaseAdapter.h"

using namespace engine;
using namespace BaseAdapt;

namespace {

class BaseAdapterTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* root = nullptr;
    GameObject* tmpl = nullptr;
    BaseAdapter* adapter = nullptr;
    std::vector<std::pair<std::string, int>> bound;  // (item, position) per binding
    // Frame numbers rather than a plain count, so a test can check when the finish came as well as
    // how often.
    std::vector<long long> finishedAtFrame;

    void SetUp() override {
        root = engine.CreateObject("Adapter");
        adapter = root->AddComponent<BaseAdapter>();
        tmpl = engine.CreateObject("Entry");
        adapter->adaptView = Ref<GameObject>(tmpl);
        BaseAdapter::CoroutineFactory = Ref<Component>(adapter);
        adapter->callback = [this](GameObject* go, const std::any& obj, int position) {
            // The pointer form of any_cast gives null on a wrong type instead of throwing, so a
            // mismatch becomes a test failure.
            const std::string* s = std::any_cast<std::string>(&obj);
            ASSERT_NE(s, nullptr);
            ASSERT_NE(go, nullptr);
            bound.emplace_back(*s, position);
        };
        adapter->CreateInstanceFinishHandle = [this] { finishedAtFrame.push_back(Time::frameCount()); };
    }
    void TearDown() override { BaseAdapter::CoroutineFactory.Reset(); }

    static std::vector<std::string> Items(int n, const std::string& prefix = "d") {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(prefix + std::to_string(i));
        return out;
    }
    std::vector<std::string> ChildNames() const {
        std::vector<std::string> out;
        for (int i = 0; i < root->transform()->childCount(); ++i)
            out.push_back(root->transform()->GetChild(i)->gameObject()->name());
        return out;
    }
    static std::vector<std::string> ExpectedNames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back("item_" + std::to_string(i));
        return out;
    }
};

TEST_F(BaseAdapterTest, ImmediatelyBuildsEveryViewInTheCallAndFinishesAtTheEndOfTheFrame) {
    adapter->Init(Items(25), AdapterReloadType::Clear);
    EXPECT_EQ(ChildNames(), ExpectedNames(25));
    ASSERT_EQ(bound.size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(bound[i], std::make_pair("d" + std::to_string(i), i));
    // The views exist when Init returns, but the finish is put off to the end of the frame.
    EXPECT_TRUE(finishedAtFrame.empty());
    engine.Step(1.0f / 60);
    EXPECT_EQ(finishedAtFrame.size(), 1u);
    // Further frames must not report the finish again.
    engine.StepFrames(3);
    EXPECT_EQ(finishedAtFrame.size(), 1u);
}

TEST_F(BaseAdapterTest, ConstantlyPacesNineThenTenThenSixAndFinishesInTheLastFrame) {
    adapter->type = CreateType::Constantly;
    adapter->Init(Items(25), AdapterReloadType::Clear);
    // The first entry is taken before any step: nine views are made inside Init itself. The steps
    // then bring ten and six more, and a last step that adds nothing.
    std::vector<std::size_t> counts{bound.size()};
    for (int f = 0; f < 3; ++f) {
        engine.Step(1.0f / 60);
        counts.push_back(bound.size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{9, 19, 25, 25}));
    EXPECT_EQ(ChildNames(), ExpectedNames(25));
    ASSERT_EQ(finishedAtFrame.size(), 1u);
    EXPECT_EQ(finishedAtFrame[0], 2) << "the finish runs at the end of the frame that made the last view";
}

TEST_F(BaseAdapterTest, AReloadDuringPacingLeavesExactlyOneSetOfViews) {
    adapter->type = CreateType::Constantly;
    adapter->Init(Items(25, "a"), AdapterReloadType::Clear);
    // By now 9 + 10 = 19 of the first 25 views exist, so the second Init has to remove them and
    // also stop the pacing that would make the other six.
    engine.Step(1.0f / 60);
    bound.clear();
    adapter->Init(Items(25, "b"), AdapterReloadType::Clear);
    engine.StepFrames(5);
    EXPECT_EQ(ChildNames(), ExpectedNames(25));
    EXPECT_EQ(adapter->viewList.size(), 25u);
    ASSERT_EQ(bound.size(), 25u) << "each view is bound once, by the second reload only";
    for (int i = 0; i < 25; ++i) EXPECT_EQ(bound[i], std::make_pair("b" + std::to_string(i), i));
    EXPECT_EQ(finishedAtFrame.size(), 1u) << "the stopped reload never finishes";
}

TEST_F(BaseAdapterTest, ClearDestroysEarlierViewsAndRemoveKeepsOnlySurvivors) {
    adapter->Init(std::vector<std::string>{"A", "B", "C"}, AdapterReloadType::Clear);
    Ref<GameObject> viewC = adapter->viewList[2];
    adapter->reloadType = AdapterReloadType::Remove;
    // Reload goes by the stored reloadType, where Init takes the mode as an argument.
    adapter->Reload(std::vector<std::string>{"C"});
    EXPECT_EQ(ChildNames(), ExpectedNames(1));
    ASSERT_EQ(adapter->viewList.size(), 1u);
    // The view for "C" is kept, not made anew, and has moved from position 2 to 0, so its name is
    // now item_0.
    EXPECT_TRUE(adapter->viewList[0] == viewC);

    adapter->Init(std::vector<std::string>{"X", "Y"}, AdapterReloadType::Clear);
    EXPECT_EQ(ChildNames(), ExpectedNames(2));
    // Clear also destroys a view that an earlier Remove had kept.
    EXPECT_TRUE(viewC.IsNone());
}

TEST_F(BaseAdapterTest, AddMakesViewsOnlyForNewItemsAtTheirPositions) {
    adapter->Init(std::vector<std::string>{"A", "C"}, AdapterReloadType::Clear);
    bound.clear();
    adapter->Init(std::vector<std::string>{"A", "B", "C"}, AdapterReloadType::Add);
    // "A" and "C" keep their views without a new binding. "C" moves from position 1 to 2, and only
    // its name follows.
    EXPECT_EQ(bound, (std::vector<std::pair<std::string, int>>{{"B", 1}}));
    EXPECT_EQ(ChildNames(), ExpectedNames(3));
    EXPECT_EQ(adapter->viewList.size(), 3u);
}

TEST_F(BaseAdapterTest, ModifyRebindsChangedPositionsAndOnlyExistingViews) {
    adapter->Init(std::vector<std::string>{"A", "B"}, AdapterReloadType::Clear);
    bound.clear();
    // Longer than the last list: position 2 counts as changed but has no view.
    adapter->Init(std::vector<std::string>{"A", "Z", "Q"}, AdapterReloadType::Modify);
    EXPECT_EQ(bound, (std::vector<std::pair<std::string, int>>{{"Z", 1}}));
    EXPECT_EQ(ChildNames(), ExpectedNames(2));
}

TEST_F(BaseAdapterTest, InitWithoutItsPartsDoesNothing) {
    struct Case {
        const char* what;
        void (*arrange)(BaseAdapter&);
    } cases[] = {
        {"no callback", [](BaseAdapter& a) { a.callback = nullptr; }},
        {"no template", [](BaseAdapter& a) { a.adaptView.Reset(); }},
    };
    for (const auto& c : cases) {
        // The case before has taken one part away, so both are put back and each case lacks just
        // one.
        adapter->callback = [this](GameObject*, const std::any&, int p) { bound.emplace_back("", p); };
        adapter->adaptView = Ref<GameObject>(tmpl);
        c.arrange(*adapter);
        adapter->Init(Items(3), AdapterReloadType::Clear);
        EXPECT_EQ(root->transform()->childCount(), 0) << c.what;
        // The call is refused before the list is stored, so a later reload does not compare
        // against data that was never shown.
        EXPECT_FALSE(adapter->lastDataList.has_value()) << c.what;
    }

    int multi = 0;
    adapter->aType = AdapterType::Multiple;
    adapter->multiCallback = [&](const std::string&, GameObject*, const std::any&, int) { ++multi; };
    adapter->adapterKeys = {"k"};
    adapter->adapterValues = {Ref<GameObject>(tmpl)};
    adapter->Init(Items(2), std::vector<std::string>{}, AdapterReloadType::Clear);
    EXPECT_EQ(multi, 0) << "an empty key list";
    adapter->adapterValues.push_back(Ref<GameObject>(tmpl));
    // Two templates now face a single adapter key, so the pairs no longer match up and nothing is
    // built.
    adapter->Init(Items(2), std::vector<std::string>{"k", "k"}, AdapterReloadType::Clear);
    EXPECT_EQ(multi, 0) << "keys and templates of different length";
}

TEST_F(BaseAdapterTest, MultipleTakesTheTemplateOfEachKey) {
    GameObject* other = engine.CreateObject("Other");
    // Views are copied from their template with its tag, which lets the callback tell the source:
    // "Special" for this one, "Untagged" for the plain one.
    other->SetTag("Special");
    std::vector<std::string> keys;
    adapter->aType = AdapterType::Multiple;
    adapter->adapterKeys = {"plain", "special"};
    adapter->adapterValues = {Ref<GameObject>(tmpl), Ref<GameObject>(other)};
    adapter->multiCallback = [&](const std::string& key, GameObject* go, const std::any&, int) {
        keys.push_back(key + ":" + go->tag());
    };
    adapter->Init(Items(3), std::vector<std::string>{"special", "plain", "special"}, AdapterReloadType::Clear);
    EXPECT_EQ(keys, (std::vector<std::string>{"special:Special", "plain:Untagged", "special:Special"}));
    EXPECT_EQ(ChildNames(), ExpectedNames(3));
}

TEST_F(BaseAdapterTest, WithoutAHostNoViewsAreMadeButTheLastListIsKept) {
    // Without a host there is nothing to run the creation on, but the list is still remembered,
    // unlike when the callback or the template is missing.
    BaseAdapter::CoroutineFactory.Reset();
    adapter->Init(Items(4), AdapterReloadType::Clear);
    EXPECT_EQ(root->transform()->childCount(), 0);
    ASSERT_TRUE(adapter->lastDataList.has_value());
    EXPECT_EQ(adapter->lastDataList->size(), 4u);
}

}  // namespace
