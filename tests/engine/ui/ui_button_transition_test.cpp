/*
 * Checks how a button's state changes the look of its image, by colour tint, by sprite swap or not
 * at all. Touches, flags and selection put the button in a state, frames are stepped until the
 * fade is over, and the image is then read back. The tint is kept apart from the colour the game
 * set, and the two are multiplied only for drawing. The last test reaches the same settings by
 * field name with JSON values.
 */
#include "engine/asset/SceneReader.h"
#include "engine/render/DebugPicture.h"
#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

namespace {

// Red, green and blue differ from each other and from 1, so a drawn colour that left out the tint
// or mixed up channels would not match.
const Color kGameColour{0.8f, 0.6f, 0.4f, 1};

class ButtonTransitionTest : public UiFixture {
protected:
    Image* image = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        MakeButton();
    }
    // Kept apart from SetUp so that the table test can build a fresh button for each case. Every
    // state gets its own colour, which lets a wrong state show up as a wrong tint.
    void MakeButton() {
        image = ImageAt("Btn", nullptr, {0, 0}, {200, 100});
        image->SetColor(kGameColour);
        button = image->gameObject()->AddComponent<Button>();
        button->colors.normalColor = {1, 1, 1, 1};
        button->colors.highlightedColor = {0.9f, 0.9f, 1, 1};
        button->colors.pressedColor = {0.5f, 0.25f, 1, 1};
        button->colors.selectedColor = {0, 1, 0, 1};
        button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
        button->colors.fadeDuration = 0.1f;
        Frame();
    }
    static void ExpectColour(Color got, Color want, const char* what) {
        EXPECT_NEAR(got.r, want.r, 1e-4) << what;
        EXPECT_NEAR(got.g, want.g, 1e-4) << what;
        EXPECT_NEAR(got.b, want.b, 1e-4) << what;
        EXPECT_NEAR(got.a, want.a, 1e-4) << what;
    }
    // Multiplies channel by channel without clamping, so a doubled tint can give values above 1:
    // alpha 1 times 2 stays 2.
    static Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};

}  // namespace

TEST_F(ButtonTransitionTest, StatesShowTheirTintOverTheGraphicsOwnColour) {
    enum class Act { None, Press, Disable, Select, PressDoubled };
    struct Case {
        const char* name;
        Act act;
        Button::SelectionState state;
        Color tint;
    } cases[] = {
        {"normal", Act::None, Button::SelectionState::Normal, {1, 1, 1, 1}},
        {"pressed", Act::Press, Button::SelectionState::Pressed, {0.5f, 0.25f, 1, 1}},
        {"disabled", Act::Disable, Button::SelectionState::Disabled, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"doubled", Act::PressDoubled, Button::SelectionState::Pressed, {1, 0.5f, 2, 2}},
        {"selected", Act::Select, Button::SelectionState::Selected, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case keeps a cleared interactable flag or a changed multiplier
        // from leaking into the next one. The old one has to go first, as both would sit at the
        // same place under the touch.
        engine.DestroyImmediate(image->gameObject());
        MakeButton();
        Frame();
        switch (c.act) {
            case Act::None: break;
            case Act::Press: Press(kCentre); break;
            case Act::Disable: button->interactable = false; break;
            case Act::Select:
                // The canvas is not rebuilt between cases, so the component added here stays on
                // it; this is the last row of the table.
                canvasObject->AddComponent<EventSystem>()->SetSelectedGameObject(button->gameObject());
                break;
            case Act::PressDoubled:
                // The multiplier scales all four channels of the state's colour: {0.5, 0.25, 1, 1}
                // becomes the expected {1, 0.5, 2, 2}.
                button->colors.colorMultiplier = 2;
                Press(kCentre);
                break;
        }
        // At 1/60 s a frame, eight frames last about 0.133 s, which outruns the 0.1 s fade.
        engine.StepFrames(8);
        EXPECT_EQ(button->currentSelectionState(), c.state);
        ExpectColour(image->tintColor(), c.tint, "tint");
        ExpectColour(image->color(), kGameColour, "Image.color reads back what the game set");
        ExpectColour(image->drawnColor(), Times(kGameColour, c.tint), "drawn");
        // Ends the touch so that finger 0 is free to begin a new press in the next case.
        if (c.act == Act::Press || c.act == Act::PressDoubled) Release(kCentre);
    }
}

TEST_F(ButtonTransitionTest, TintFadesOnUnscaledTimeAndGameFadesStillApply) {
    engine.clock().timeScale = 0;
    Press(kCentre);
    // One frame of the 0.1 s fade has passed at the press.
    Frame();
    Frame();
    // Press steps one frame itself, so three frames or about 0.05 s have passed, half of the fade.
    // Green runs from 1 to 0.25, and the strict bounds rule out both a fade that stands still and
    // one that jumps to its end.
    Color mid = image->tintColor();
    EXPECT_LT(mid.g, 1.0f);
    EXPECT_GT(mid.g, 0.25f);
    engine.StepFrames(6);
    ExpectColour(image->tintColor(), {0.5f, 0.25f, 1, 1}, "faded although the game clock stands");

    // No frame is stepped before the checks, so the drawn colour must follow at once: green is 0.6
    // times 0.25, or 0.15, and alpha is 0.5 times 1.
    image->SetColor({kGameColour.r, kGameColour.g, kGameColour.b, 0.5f});
    ExpectColour(image->drawnColor(), Times({kGameColour.r, kGameColour.g, kGameColour.b, 0.5f}, {0.5f, 0.25f, 1, 1}),
                 "a game fade multiplies with the tint");
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);

    Release(kCentre);
    engine.StepFrames(8);
    ExpectColour(image->tintColor(), {1, 1, 1, 1}, "back to normal");
}

TEST_F(ButtonTransitionTest, DebugPictureDrawsTheTintedColour) {
    GameObject* camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>();
    button->interactable = false;
    // Replaces the fixture's half-transparent disabled colour with an opaque one, so the pixel is
    // the plain product {0.4, 0.3, 0.2} with nothing of the background blended in.
    button->colors.disabledColor = {0.5f, 0.5f, 0.5f, 1};
    engine.StepFrames(10);
    DebugFrame f = RenderDebugFrame();
    EXPECT_EQ(f.At(static_cast<int>(kCentre.x), static_cast<int>(kCentre.y)),
              Color32::FromColor(Times(kGameColour, {0.5f, 0.5f, 0.5f, 1})));
}

TEST_F(ButtonTransitionTest, SpriteSwapShowsTheStatesSpriteAndKeepsTheImagesOwn) {
    auto own = std::make_shared<Asset>();
    auto pressed = std::make_shared<Asset>();
    auto disabled = std::make_shared<Asset>();
    image->SetSprite(own);
    button->transition = Button::Transition::SpriteSwap;
    button->spriteState.pressedSprite = pressed;
    button->spriteState.disabledSprite = disabled;
    // The single frame inside Press is enough here, since a sprite is swapped at once and has no
    // fade to wait for.
    Press(kCentre);
    EXPECT_EQ(image->activeSprite(), pressed);
    EXPECT_EQ(image->sprite(), own);
    ExpectColour(image->tintColor(), {1, 1, 1, 1}, "no tint with a sprite swap");
    Release(kCentre);
    EXPECT_EQ(image->activeSprite(), own) << "the normal state shows the image's own sprite";
    button->interactable = false;
    Frame();
    EXPECT_EQ(image->activeSprite(), disabled);
    // No frame follows, so the override has to be cleared within the call itself.
    button->SetEnabled(false);
    EXPECT_EQ(image->activeSprite(), own) << "a disabled button component clears its look at once";
}

TEST_F(ButtonTransitionTest, NoTransitionLeavesTheGraphicAlone) {
    // The pressed colour from the fixture is still set, so a tint that stays white shows that the
    // mode is what switches it off.
    button->transition = Button::Transition::None;
    Press(kCentre);
    engine.StepFrames(8);
    ExpectColour(image->tintColor(), {1, 1, 1, 1}, "tint");
    EXPECT_EQ(image->overrideSprite(), nullptr);
}

TEST_F(ButtonTransitionTest, SceneFieldsSetByName) {
    // Registers the UI types before their fields are looked up by name below.
    RegisterUiTypes();
    std::string err;
    EXPECT_TRUE(SetFieldByName(*button, "transition", "SpriteSwap", &err)) << err;
    EXPECT_EQ(button->transition, Button::Transition::SpriteSwap);
    EXPECT_TRUE(SetFieldByName(*button, "colors", Json{{"pressedColor", "#FF0000"}, {"fadeDuration", 0.5}}, &err)) << err;
    ExpectColour(button->colors.pressedColor, {1, 0, 0, 1}, "pressed");
    ExpectColour(button->colors.selectedColor, {0, 1, 0, 1}, "absent keys keep their value");
    EXPECT_FLOAT_EQ(button->colors.fadeDuration, 0.5f);
    // The colour has five hex digits and is rejected. The duration of 2 beside it is not applied
    // either, which shows that a block is taken whole or not at all.
    EXPECT_FALSE(SetFieldByName(*button, "colors", Json{{"normalColor", "#12345"}, {"fadeDuration", 2}}, &err));
    EXPECT_FLOAT_EQ(button->colors.fadeDuration, 0.5f) << "a bad block changes nothing";
    Json block = GetFieldByName(*button, "colors");
    EXPECT_EQ(block["fadeDuration"], 0.5);
    // The colour went in as a hex string but is read back as an array of four numbers.
    EXPECT_EQ(block["pressedColor"], Json::array({1.0, 0.0, 0.0, 1.0}));
    EXPECT_TRUE(GetFieldByName(*button, "spriteState").contains("pressedSprite"));
    EXPECT_TRUE(SetFieldByName(*image, "tintColor", Json::array({0.5, 0.5, 0.5, 1}), &err)) << err;
    ExpectColour(image->tintColor(), {0.5f, 0.5f, 0.5f, 1}, "set at once");
    ExpectColour(image->color(), kGameColour, "colour untouched");
}
