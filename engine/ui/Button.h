// A button: raises onClick (scene-wired calls first, then runtime listeners)
// when a pointer presses and releases over it, while it is interactable and
// enabled on an active object. It also tracks whether it is pressed or
// hovered, and shows its state on its target graphic: a tint from its
// colour block (laid over the graphic's own colour, which game code keeps
// reading back) or a sprite from its sprite state. A non-interactable button
// shows the disabled look.
#pragma once

#include <memory>

#include "engine/asset/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// The tints of the states; each is multiplied by colorMultiplier, and a
// change fades over fadeDuration seconds of unscaled time.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// The sprites of the states; the normal state shows the image's own sprite.
struct SpriteState {
    std::shared_ptr<Asset> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

// Objects whose keys are the member names; absent keys keep their value.
template <>
struct FieldCodec<ColorBlock> {
    static bool Read(ColorBlock& v, const Json& j, ReadContext& ctx);
    static void Copy(const ColorBlock& s, ColorBlock& d, const CopyContext&) { d = s; }
    static Json Write(const ColorBlock& v);
};
template <>
struct FieldCodec<SpriteState> {
    static bool Read(SpriteState& v, const Json& j, ReadContext& ctx);
    static void Copy(const SpriteState& s, SpriteState& d, const CopyContext&) { d = s; }
    static Json Write(const SpriteState& v);
};

class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    // Animation is stored only: no animator drives button states here.
    PP_NESTED_ENUM(Transition, None, ColorTint, SpriteSwap, Animation);
    PP_NESTED_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled);

    SceneEvent<> onClick;
    bool interactable = true;
    // The graphic that shows the button; the image on the object when unset.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Disabled, pressed, selected (by the event system), hovered, or normal.
    SelectionState currentSelectionState() const;
    // Clicks as a pointer would (logs and does nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // Picks up the graphic on the object when none was set.
    void Awake() override;
    // Shows the current state at once.
    void OnEnable() override;
    // Notices state changes no pointer event brings (interactable, selection).
    void Update() override;
    // Forgets pressed and hovered states and clears the tint or sprite at once.
    void OnDisable() override;

private:
    void Refresh(bool instant);
    void ShowState(SelectionState s, bool instant);
    bool pressed_ = false;
    bool hovered_ = false;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

}  // namespace engine
