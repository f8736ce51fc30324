/*
 * Checks that operations and readable values exposed on component types can be used by name with
 * JSON arguments. SetUp exposes them on TestWidget and on Gadget, which derives from it, and
 * builds the objects Box, Box/Shelf and Bare that the tests name by path. Calls go to the gadget
 * on Box through Call, which leaves the reason for a refusal in error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset/Operations.h"
#include "engine/core/Core.h"
#include "tests/engine/asset/TestWidget.h"

using namespace engine;
using asset_test::TestWidget;

namespace {

struct Gadget : TestWidget {
    Ref<GameObject> held;
    Ref<TestWidget> partner;
    // Returning the argument lets a test follow one object both into and out of a call. Null is
    // accepted and empties held.
    GameObject* Hold(GameObject* o) {
        held = o;
        return o;
    }
};

class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset_test::RegisterTestWidget();
        // The base is named here so that lookups on a Gadget can go on to what TestWidget
        // registered.
        RegisterComponent<Gadget>("Gadget").Base<TestWidget>();
        ExposeOperations<TestWidget>("TestWidget")
            .Op("Bump", &TestWidget::Bump)
            .Op("Bump", [](TestWidget& w, int by, int times) {
                for (int i = 0; i < times; ++i) w.Bump(by);
            })
            .Op("SetMode", [](TestWidget& w, asset_test::WidgetMode m) { w.mode = m; })
            .Readable("bumps", &TestWidget::bumps)
            .ReadableFn("twice", [](TestWidget& w) { return w.bumps * 2; });
        // The singleton functions search the current engine when they are called, because each
        // test has a new engine and a new gadget.
        ExposeOperations<Gadget>("Gadget")
            .Op("Hold", &Gadget::Hold)
            .Op("Pair", [](Gadget& g, TestWidget* other) { g.partner = other; })
            .Singleton([] { return Engine::Current().FindObjectOfType<Gadget>(); },
                       [] { return Engine::Current().FindObjectOfType<Gadget>(); });
        gadget = engine.CreateObject("Box")->AddComponent<Gadget>();
        // Shelf carries a widget and Bare does not, so Bare can stand for an object that lacks the
        // needed component.
        engine.CreateObject("Shelf", gadget->transform())->AddComponent<TestWidget>();
        engine.CreateObject("Bare");
    }
    // An operation that returns nothing gives the text <no result>, which keeps it apart from one
    // that returned null. The error is cleared first, so a message from an earlier call cannot be
    // mistaken for this one's.
    bool Call(const std::string& name, const Json& args, Json* result = nullptr) {
        Json r;
        bool returns = false;
        error.clear();
        bool ok = OperationRegistry::Get().Call(*gadget, name, args, r, returns, error);
        if (result) *result = returns ? r : Json("<no result>");
        return ok;
    }

    Engine engine;
    Gadget* gadget = nullptr;
    std::string error;
};

TEST_F(OperationsTest, FormsAreChosenByArgumentCountThroughTheBases) {
    EXPECT_TRUE(Call("Bump", Json::array({2})));
    EXPECT_TRUE(Call("Bump", Json::array({3, 2})));
    // The first call adds 2 and the second adds 3 twice, which makes 8; twice then reads 16.
    EXPECT_EQ(gadget->bumps, 8);
    EXPECT_TRUE(Call("SetMode", Json::array({"Third"})));
    EXPECT_EQ(gadget->mode, asset_test::WidgetMode::Third);
    Json v;
    EXPECT_TRUE(OperationRegistry::Get().Read(*gadget, "twice", v));
    EXPECT_EQ(v, 16);
    EXPECT_TRUE(OperationRegistry::Get().Read(*gadget, "bumps", v));
    EXPECT_EQ(v, 8);
    EXPECT_FALSE(OperationRegistry::Get().Read(*gadget, "nosuch", v));
}

TEST_F(OperationsTest, ObjectsComeByPathAndReturnAsPaths) {
    Json result;
    EXPECT_TRUE(Call("Hold", Json::array({"Box/Shelf"}), &result));
    EXPECT_EQ(result, "Box/Shelf");
    EXPECT_EQ(gadget->held->name(), "Shelf");
    // JSON null becomes a null pointer, which empties held and comes back as null.
    EXPECT_TRUE(Call("Hold", Json::array({nullptr}), &result));
    EXPECT_EQ(result, nullptr);
    EXPECT_FALSE(gadget->held);
    // The path names an object, and the operation receives the widget found on it.
    EXPECT_TRUE(Call("Pair", Json::array({"Box/Shelf"})));
    EXPECT_EQ(gadget->partner->gameObject()->name(), "Shelf");
}

TEST_F(OperationsTest, WhatCannotRunIsRefusedWithTheReasonAndChangesNothing) {
    // Each error is a fragment to look for in the full message. Arguments are numbered from 1.
    const struct {
        const char* name;
        Json args;
        const char* error;
    } cases[] = {
        {"Bump", Json::array({1, 2, 3}), "no operation Bump takes 3 arguments"},
        {"Bump", Json::array({"two"}), "TestWidget.Bump: argument 1 \"two\" has the wrong form"},
        {"SetMode", Json::array({"Fourth"}), "argument 1 \"Fourth\" has the wrong form"},
        {"Hold", Json::array({"Box/Nowhere"}), "argument 1 \"Box/Nowhere\": no object Box/Nowhere"},
        {"Pair", Json::array({"Bare"}), "no such component on Bare"},
        {"Fly", Json::array(), "no operation Fly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Call(c.name, c.args));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Checked after all the refusals, so none of them may have run even in part.
    EXPECT_EQ(gadget->bumps, 0);
    EXPECT_EQ(gadget->mode, asset_test::WidgetMode::First);
    EXPECT_FALSE(gadget->held);
    EXPECT_EQ(OperationRegistry::Get().Singleton("Gadget", false), gadget);
    // A singleton registered for the derived Gadget does not serve as one for TestWidget.
    EXPECT_EQ(OperationRegistry::Get().Singleton("TestWidget", true), nullptr) << "no singleton registered";
}

}  // namespace
