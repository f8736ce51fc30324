/*
 * Tests buttons, sliders and images through simulated pointer input and direct setters, and then
 * the access to their fields by name. The button tests count listener calls, and the slider
 * fixture logs each raised value, so a missing or extra event shows up. One button is built from a
 * JSON scene description to cover calls wired in data next to listeners added in code. Registering
 * the UI types has to come before that and before the access by name.
 */
#include "engine/asset/SceneReader.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

class UiButtonTest : public UiFixture {};

// A click needs the press and the release on the same usable button. The three flags are switched
// off one at a time, so each is shown to block the click by itself.
TEST_F(UiButtonTest, ClicksOnlyOnPressAndReleaseWhileInteractableAndEnabled) {
    struct Case {
        const char* what;
        bool interactable, enabled, active;
        int clicks;
    };
    const Case cases[] = {
        {"usable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"disabled", true, false, true, 0},
        {"inactive", true, true, false, 0},
    };
    for (const auto& c : cases) {
        GameObject* o = ImageAt("Btn", nullptr, {0, 0}, {200, 100})->gameObject();
        auto* button = o->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener("count", [&] { ++clicks; });
        button->interactable = c.interactable;
        button->SetEnabled(c.enabled);
        o->SetActive(c.active);
        Tap(kCentre);
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        Press(kCentre);
        // The button covers x 860 to 1060 and y 490 to 590, so (100, 100) is well outside and the
        // count must stay as it was.
        Release({100, 100});
        Frame();
        EXPECT_EQ(clicks, c.clicks) << c.what << ": a release elsewhere never clicks";
        // Removes the button before the next one is placed on the same spot. Its listener also
        // holds a reference to the local counter, which ends with this iteration.
        engine.DestroyImmediate(o);
    }
}

// Both buttons lie under the centre with the inner one in front. Not interactable means that it
// swallows the press without a click; disabled means that the press goes on to the parent.
TEST_F(UiButtonTest, ANonInteractableButtonStillTakesThePress) {
    GameObject* parent = ImageAt("Row", nullptr, {0, 0}, {400, 200})->gameObject();
    auto* outer = parent->AddComponent<Button>();
    GameObject* child = ImageAt("Btn", parent, {0, 0}, {100, 100})->gameObject();
    auto* inner = child->AddComponent<Button>();
    int outerClicks = 0, innerClicks = 0;
    outer->onClick.AddListener("o", [&] { ++outerClicks; });
    inner->onClick.AddListener("i", [&] { ++innerClicks; });
    inner->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(innerClicks, 0);
    EXPECT_EQ(outerClicks, 0) << "a non-interactable button still takes the press";
    inner->SetEnabled(false);
    Frame();
    Tap(kCentre);
    EXPECT_EQ(outerClicks, 1) << "a disabled one does not";
}

TEST_F(UiButtonTest, SceneWiredCallsRunBeforeRuntimeListeners) {
    RegisterUiTypes();
    RegisterProbe();
    // The call log is shared by all probes, so old entries are cleared before the order is
    // compared.
    Probe::Calls().clear();
    // The button finds the probe through the id "p" and calls Ping on it. No target graphic is
    // given here; the check below expects the Image on the same object to be taken.
    Json doc = Json::parse(R"({
        "name": "Ok", "rect": { "size": [100, 100] },
        "components": [
            { "type": "UiProbe", "id": "p" },
            { "type": "Image", "f": { "color": "#FF000080" } },
            { "type": "Button", "f": { "onClick": { "calls": [ { "target": { "ref": "p" }, "method": "Ping" } ] } } }
        ]
    })");
    ReadContext ctx;
    GameObject* ok = engine.Adopt(SceneReader::BuildTemplate(doc, ctx), canvasObject->transform());
    // The message is evaluated only if the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(ctx.problems.empty()) << ctx.problems.front();
    auto* button = ok->GetComponent<Button>();
    EXPECT_EQ(button->targetGraphic.Get(), ok->GetComponent<Image>());
    button->onClick.AddListener("rt", [] { Probe::Calls().push_back("runtime"); });
    Tap(kCentre);
    std::vector<std::string> expected{"wired:Ok", "runtime"};
    EXPECT_EQ(Probe::Calls(), expected);
    // The last two hex digits of the colour are the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(ok->GetComponent<Image>()->color().a, 128.0f / 255.0f);
}

class UiSliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* o = ImageAt("Slider", nullptr, {0, 0}, {400, 40})->gameObject();
        GameObject* area = Element("Fill Area", o, {0, 0}, {0, 0});
        // Anchors from corner to corner with zero extra size stretch the area over the whole
        // slider, so the fill's anchors are fractions of the slider's width.
        area->transform()->rect()->anchorMin = {0, 0};
        area->transform()->rect()->anchorMax = {1, 1};
        fill = ImageAt("Fill", area, {0, 0}, {0, 0})->gameObject();
        slider = o->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->onValueChanged.AddListener("log", [this](float v) { changes.push_back(v); });
    }
};

// Four calls raise three events: the second 0.25 changes nothing, and 7 and -1 are clamped to the
// ends of the 0 to 1 range.
TEST_F(UiSliderTest, ValueIsClampedAndRaisesOnlyWhenItChanges) {
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(7);
    slider->SetValue(-1);
    std::vector<float> expected{0.25f, 1.0f, 0.0f};
    EXPECT_EQ(changes, expected);
    slider->SetMaxValue(100);
    // Whole numbers round to the nearest, so 45.6 becomes 46, which is 0.46 of the new range of
    // 100.
    slider->SetWholeNumbers(true);
    slider->SetValue(45.6f);
    EXPECT_FLOAT_EQ(slider->value(), 46);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.46f);
    EXPECT_FLOAT_EQ(fill->transform()->rect()->anchorMax.x, 0.46f) << "the fill follows the value";
    slider->SetValueWithoutNotify(10);
    // The value is now 10, but the log still ends with 46 because no event was raised.
    EXPECT_FLOAT_EQ(changes.back(), 46);
}

// The slider spans x 760 to 1160. A press at 1060 is 300 / 400 = 0.75 along it, and 760 is its
// left end.
TEST_F(UiSliderTest, PressAndDragSetTheValueFromThePointer) {
    Press({960 + 100, 540});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    MoveTo({960 - 200, 540});
    EXPECT_NEAR(slider->value(), 0.0f, 1e-4) << "the slider drags from the first move";
    // Switched off in the middle of the drag: the next move to the centre would otherwise set 0.5.
    slider->interactable = false;
    MoveTo({960, 540});
    EXPECT_NEAR(slider->value(), 0.0f, 1e-4);
}

class UiImageTest : public UiFixture {};

// The bar runs from -100 to 100, so a quarter is 50 wide: -100 to -50 from the left, or 50 to 100
// with the origin on the right. Amounts outside 0 to 1 are clamped, and an amount of 0 leaves no
// quad at all.
TEST_F(UiImageTest, FillAmountIsClampedAndCutsTheQuad) {
    Image* img = ImageAt("Bar", nullptr, {0, 0}, {200, 20});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(Image::FillMethod::Horizontal);
    img->SetFillAmount(0.25f);
    const auto& v = img->vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position.x, -100);
    EXPECT_FLOAT_EQ(v[1].position.x, -50);
    img->SetFillOrigin(1);
    EXPECT_FLOAT_EQ(img->vertices()[0].position.x, 50);
    img->SetFillAmount(3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    img->SetFillAmount(-1);
    EXPECT_TRUE(img->vertices().empty());
}

TEST_F(UiImageTest, SetNativeSizeUsesTheSpriteMetricsOrLogs) {
    Image* img = ImageAt("Pic", nullptr, {0, 0}, {10, 10});
    // Without a sprite there is no size to take, so the call logs a warning and keeps the 10 × 10.
    img->SetNativeSize();
    EXPECT_TRUE(Logged("no sprite size known", LogLevel::Warning));
    EXPECT_EQ(img->transform()->rect()->sizeDelta, Vector2(10, 10));
    auto sprite = std::make_shared<Asset>();
    img->SetSprite(sprite);
    Image::SetSpriteMetrics([](const Asset&, Image::SpriteMetrics& m) {
        m.pixelSize = {256, 128};
        m.pixelsPerUnit = 200;
        return true;
    });
    img->SetNativeSize();
    // The metrics callback is static and shared by all images, so it is removed before the check;
    // otherwise it would stay in place for later tests.
    Image::SetSpriteMetrics(nullptr);
    EXPECT_EQ(img->transform()->rect()->sizeDelta, Vector2(128, 64))
        << "pixels scaled by 100 / 200 pixels per unit";
}

class UiRegistrationTest : public UiFixture {};

TEST_F(UiRegistrationTest, RunnerStatesAreReadableAndSettableByName) {
    RegisterUiTypes();
    GameObject* o = ImageAt("Thing", nullptr, {0, 0}, {100, 100})->gameObject();
    auto* text = Element("Label", nullptr, {0, 0}, {100, 100})->AddComponent<Text>();
    auto* button = o->AddComponent<Button>();
    GameObject* s = Element("Slider", nullptr, {0, 0}, {100, 10});
    auto* slider = s->AddComponent<Slider>();
    struct Case {
        Component* c;
        const char* field;
        Json value;
    };
    // Each value is in the form in which it must be read back: colours as four numbers, the
    // alignment by name. The fractions 0.5 and 0.75 are exact in binary, so passing through a
    // float does not alter their printed text.
    const Case cases[] = {
        {o->GetComponent<Image>(), "fillAmount", 0.5},
        {o->GetComponent<Image>(), "color", Json::array({1.0, 0.0, 0.0, 0.5})},
        {text, "text", "hello"},
        {text, "color", Json::array({0.0, 1.0, 0.0, 1.0})},
        {text, "alignment", "MiddleCenter"},
        {button, "interactable", false},
        {slider, "value", 0.75},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(SetFieldByName(*c.c, c.field, c.value, &error)) << c.field << ": " << error;
        bool found = false;
        Json back = GetFieldByName(*c.c, c.field, &found);
        ASSERT_TRUE(found) << c.field;
        EXPECT_EQ(back.dump(), c.value.dump()) << c.field;
    }
    // Reads three of the results through the components themselves, to show that setting by name
    // reached the real state.
    EXPECT_EQ(text->text(), "hello");
    EXPECT_FALSE(button->interactable);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}
