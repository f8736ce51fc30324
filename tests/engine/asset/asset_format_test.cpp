/*
 * Checks how scene files, templates and loose assets become live objects, and how fields and
 * methods are reached by name. Each test gets a fresh engine, with the widget type registered and
 * the assets root set to the fixtures. The expected values mirror the fixture files, so a change
 * to the Basic scene or the Effect/Star template needs a matching change here. Refused input is
 * checked through the shared log as well as through return values.
 */
#include <gtest/gtest.h>

#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "tests/engine/asset/TestWidget.h"

using namespace engine;
using asset_test::TestWidget;
using asset_test::WidgetMode;

class AssetFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset_test::RegisterTestWidget();
        Resources::SetAssetsRoot(std::string(PP_FIXTURES_DIR) + "/assets");
        Resources::InstallSceneLoader(engine);
        // The sink is shared by the whole process, so lines left by an earlier test would
        // otherwise satisfy the log checks.
        LogSink::Get().Clear();
    }
    Engine engine;
};

TEST_F(AssetFormatTest, SceneFileSetsEveryFieldKindAndResolvesForwardReferences) {
    ASSERT_NE(engine.LoadSceneNow("Basic"), nullptr);
    GameObject* root = engine.FindByPath("Root");
    ASSERT_NE(root, nullptr);
    auto* w = root->GetComponent<TestWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 7);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_EQ(w->label, "hello");
    EXPECT_TRUE(w->on);
    EXPECT_EQ(w->offset, Vector3(1, 2, 3));
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->mode, WidgetMode::Second);
    EXPECT_EQ(w->numbers, (std::vector<int>{1, 2, 3}));
    // The reference must be filled even though its target comes later in the file; the label then
    // shows that it reached the right widget.
    ASSERT_TRUE(w->other);
    EXPECT_EQ(w->other->label, "fwd");
    ASSERT_TRUE(w->buddy);
    EXPECT_EQ(w->buddy->name(), "Child");
    ASSERT_TRUE(w->spawn);
    // A copy would be called Star(Clone), so the plain name shows that the field points at the
    // template itself.
    EXPECT_EQ(w->spawn->name(), "Star");
    EXPECT_NEAR(w->curve.Evaluate(5), 0.25f, 1e-5);
    EXPECT_EQ(w->unregistered, 42);
    // Angles read back between 0 and 360, so a turn of -15 degrees shows as 345.
    EXPECT_NEAR(root->transform()->localEulerAngles().z, 345, 1e-3);
    // Find must reach this child although it is inactive.
    GameObject* child = root->transform()->Find("Child")->gameObject();
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->layer(), 6);
    EXPECT_FALSE(child->GetComponent<TestWidget>()->enabled());
    GameObject* placed = root->transform()->Find("PlacedStar")->gameObject();
    // The Star template has a count of 3 and a Tail child. Here the count is 99 and the Tail is
    // still there, so the scene's value wins without losing the rest of the template.
    EXPECT_EQ(placed->GetComponent<TestWidget>()->count, 99);
    EXPECT_TRUE(placed->transform()->Find("Tail"));
}

TEST_F(AssetFormatTest, SceneWiredCallsRunFirstThenRuntimeListenersAndReachInactiveTargets) {
    engine.LoadSceneNow("Basic");
    auto* w = engine.FindByPath("Root")->GetComponent<TestWidget>();
    auto* childW = engine.FindByPath("Root/Child")->GetComponent<TestWidget>();
    std::vector<std::string> order;
    // The listener notes whether the wired Bump of 5 has already arrived, which turns the call
    // order into text that can be compared.
    w->clicked.AddListener("runtime", [&] { order.push_back(childW->bumps == 5 ? "runtime-after-wired" : "runtime-first"); });
    w->clicked.Invoke();
    // The child object is inactive and its widget disabled, yet both wired calls must reach it.
    EXPECT_EQ(childW->bumps, 5);
    EXPECT_EQ(childW->pings, 1);
    EXPECT_EQ(order, std::vector<std::string>{"runtime-after-wired"});
}

TEST_F(AssetFormatTest, UnknownTypesAndFieldsAreReportedAndSkipped) {
    ASSERT_NE(engine.LoadSceneNow("Odd"), nullptr);
    GameObject* o = engine.FindByPath("Keeps");
    ASSERT_NE(o, nullptr);
    auto* w = o->GetComponent<TestWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 0);
    // Each problem has its own flag, so one report cannot stand in for another. The unknown type
    // must be an error and the unknown field a warning, while the unresolved reference may have
    // any level.
    bool unknownType = false, unknownField = false, unresolved = false;
    for (const auto& l : LogSink::Get().Lines()) {
        if (l.level == LogLevel::Error && l.text.find("unknown component type NoSuchType") != std::string::npos) unknownType = true;
        if (l.level == LogLevel::Warning && l.text.find("unknown field TestWidget.nosuch") != std::string::npos) unknownField = true;
        if (l.text.find("unresolved reference 404") != std::string::npos) unresolved = true;
    }
    EXPECT_TRUE(unknownType);
    EXPECT_TRUE(unknownField);
    EXPECT_TRUE(unresolved);
}

TEST_F(AssetFormatTest, MalformedOrMissingSceneLogsAndLoadsNothing) {
    EXPECT_EQ(engine.LoadSceneNow("Broken"), nullptr);
    EXPECT_EQ(engine.LoadSceneNow("Missing"), nullptr);
    // A failed load must not leave a half-built scene in the list.
    EXPECT_TRUE(engine.LoadedScenes().empty());
    EXPECT_FALSE(LogSink::Get().Lines().empty());
}

TEST_F(AssetFormatTest, InstantiateCopiesRegisteredFieldsAndRemapsInnerReferences) {
    GameObject* tmpl = Resources::Get().LoadTemplate("Effect/Star");
    ASSERT_NE(tmpl, nullptr);
    // The second load gives the same pointer, so the edits below change the one shared template.
    EXPECT_EQ(Resources::Get().LoadTemplate("Effect/Star"), tmpl);
    GameObject* outside = engine.CreateObject("outside");
    // The template gets a reference to an object outside it, a changed unregistered field and a
    // runtime listener. Of these, just the reference may carry over to the copy.
    tmpl->GetComponent<TestWidget>()->other = Ref<TestWidget>(outside->AddComponent<TestWidget>());
    tmpl->GetComponent<TestWidget>()->unregistered = 7;
    tmpl->GetComponent<TestWidget>()->clicked.AddListener("runtime", [] {});
    GameObject* copy = object::Instantiate(tmpl, {5, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Star(Clone)");
    auto* w = copy->GetComponent<TestWidget>();
    EXPECT_TRUE(w->awoke) << "wake runs before Instantiate returns";
    // Start waits for the next frame: the count is 0 here and 1 after the step at the end.
    EXPECT_EQ(w->startCount, 0);
    EXPECT_EQ(w->count, 3);
    EXPECT_EQ(w->unregistered, 42);
    EXPECT_EQ(w->buddy.Get(), copy->transform()->Find("Tail")->gameObject()) << "inner reference remapped";
    EXPECT_EQ(w->other.Get(), outside->GetComponent<TestWidget>()) << "outer reference kept";
    // Runtime listeners stay behind, but the wired call comes along with its target remapped. That
    // is why the Invoke below pings the copy's Tail once and the template's Tail not at all.
    EXPECT_EQ(w->clicked.runtime.size(), 0u);
    w->clicked.Invoke();
    EXPECT_EQ(copy->transform()->Find("Tail")->gameObject()->GetComponent<TestWidget>()->pings, 1);
    EXPECT_EQ(tmpl->transform()->Find("Tail")->gameObject()->GetComponent<TestWidget>()->pings, 0);
    EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
    engine.Step(1.0f / 60);
    EXPECT_EQ(w->startCount, 1);
}

TEST_F(AssetFormatTest, LoadAllIsSortedByPathAndKindPicksAmongSameNames) {
    auto texts = Resources::Get().LoadAll<TextAsset>("Texts", "text");
    std::vector<std::string> paths;
    for (auto& t : texts) paths.push_back(t->path);
    // The whole path decides the order, so Texts/sub/c comes after Texts/d although c sorts before
    // d.
    EXPECT_EQ(paths, (std::vector<std::string>{"Texts/a", "Texts/b", "Texts/d", "Texts/sub/c"}));
    auto a = Resources::Get().Load<TextAsset>("Texts/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "a text\n");
    // Loading again must give the same object, not a second one with equal text.
    EXPECT_EQ(Resources::Get().Load<TextAsset>("Texts/a"), a);
    EXPECT_EQ(Resources::Get().Load<TextAsset>("Texts/none"), nullptr);
    // A path that climbs out of the assets root gives null, just as a missing one does.
    EXPECT_EQ(Resources::Get().Load<TextAsset>("../../etc/passwd"), nullptr);
}

TEST_F(AssetFormatTest, AsyncLoadNeverCompletesInsideTheCall) {
    auto req = Resources::Get().LoadAsync("Texts/b", "text");
    // Completion waits for a frame, so a caller can attach its callback after the call returns and
    // still not miss it.
    EXPECT_FALSE(req->isDone);
    bool called = false;
    req->OnCompleted([&](AsyncOperation&) { called = true; });
    EXPECT_FALSE(called);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(req->isDone);
    EXPECT_TRUE(called);
    ASSERT_TRUE(req->asset);
}

TEST_F(AssetFormatTest, FieldsAreReachableByNameForTheRunner) {
    GameObject* o = engine.CreateObject("o");
    auto* w = o->AddComponent<TestWidget>();
    std::string err;
    EXPECT_TRUE(SetFieldByName(*w, "mode", "Third", &err)) << err;
    EXPECT_EQ(w->mode, WidgetMode::Third);
    EXPECT_FALSE(SetFieldByName(*w, "missing", 1, &err));
    // An enum reads back as its name, the same form SetFieldByName takes.
    EXPECT_EQ(GetFieldByName(*w, "mode"), "Third");
    Json arg = 4;
    // The call names just the object; the method is found on its widget. A name found nowhere
    // gives false.
    EXPECT_TRUE(CallMethodByName(*o, "Bump", &arg));
    EXPECT_EQ(w->bumps, 4);
    EXPECT_FALSE(CallMethodByName(*o, "Nope", nullptr));
}

TEST_F(AssetFormatTest, ColourFieldsTakeEveryHtmlFormAndKeepTheOldValueOnBadText) {
    GameObject* o = engine.CreateObject("o");
    auto* w = o->AddComponent<TestWidget>();
    // Differs from every colour accepted below, so both a good value that was ignored and a bad
    // one that was written would show.
    const Color kept{0.25f, 0.5f, 0.75f, 1};
    // Short forms double each digit: #abc means aa, bb, cc, and the d in #ABCD gives an alpha of
    // dd. Without an alpha the result is 1, for arrays of three numbers too. A wrong digit count
    // such as the five in #12345, an unknown name and digits outside hex are refused.
    struct Case {
        Json value;
        bool ok;
        Color want;
    } cases[] = {
        {"#abc", true, {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
        {"#ABCD", true, {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 0xdd / 255.0f}},
        {"#a1b2c3", true, {0xa1 / 255.0f, 0xb2 / 255.0f, 0xc3 / 255.0f, 1}},
        {"#a1b2c3d4", true, {0xa1 / 255.0f, 0xb2 / 255.0f, 0xc3 / 255.0f, 0xd4 / 255.0f}},
        {"grey", true, {0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
        {Json::array({0.1, 0.2, 0.3}), true, {0.1f, 0.2f, 0.3f, 1}},
        {"#12345", false, kept},
        {"red2", false, kept},
        {"", false, kept},
        {"#ggg", false, kept},
    };
    for (const auto& c : cases) {
        // Reset each time so that no case sees the colour set by the one before.
        w->tint = kept;
        std::string err;
        EXPECT_EQ(SetFieldByName(*w, "tint", c.value, &err), c.ok) << c.value.dump();
        EXPECT_NEAR(w->tint.r, c.want.r, 1e-6) << c.value.dump();
        EXPECT_NEAR(w->tint.g, c.want.g, 1e-6) << c.value.dump();
        EXPECT_NEAR(w->tint.b, c.want.b, 1e-6) << c.value.dump();
        EXPECT_NEAR(w->tint.a, c.want.a, 1e-6) << c.value.dump();
    }
}
