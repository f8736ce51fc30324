/*
 * Turns pointer events and per-frame polling into one selection state and shows it on the target
 * graphic, and reads and writes the colour and sprite settings as JSON through tables of keys and
 * members. Pointer down, up, enter and exit update the pressed and hovered flags, then call
 * Refresh, which works out the state and passes it to ShowState when it differs from the one last
 * shown. Disabling the button forgets the shown state, so enabling it shows the look afresh.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Pairs a JSON key with the member it fills, so one table row serves both reading and writing.
template <class B, class M>
struct Member {
    const char* key;
    M B::*field;
};

// The keys are the stored format: data saved under a key that is later renamed reads as absent,
// and the member silently keeps its value.
const Member<ColorBlock, Color> kBlockColors[] = {{"normalColor", &ColorBlock::normalColor},
                                                  {"highlightedColor", &ColorBlock::highlightedColor},
                                                  {"pressedColor", &ColorBlock::pressedColor},
                                                  {"selectedColor", &ColorBlock::selectedColor},
                                                  {"disabledColor", &ColorBlock::disabledColor}};
const Member<ColorBlock, float> kBlockNumbers[] = {{"colorMultiplier", &ColorBlock::colorMultiplier},
                                                   {"fadeDuration", &ColorBlock::fadeDuration}};
const Member<SpriteState, std::shared_ptr<Asset>> kSprites[] = {
    {"highlightedSprite", &SpriteState::highlightedSprite},
    {"pressedSprite", &SpriteState::pressedSprite},
    {"selectedSprite", &SpriteState::selectedSprite},
    {"disabledSprite", &SpriteState::disabledSprite}};

// Reads the present keys into a copy; `v` changes only when all of them read.
template <class B, class... Tables>
bool ReadMembers(B& v, const Json& j, ReadContext& ctx, const Tables&... tables) {
    if (!j.is_object()) return false;
    B out = v;
    // Shared by all the tables: after the first value that fails to read, the remaining keys are
    // skipped and the copy is dropped. Given only {"fadeDuration": 0.5}, the colours and the
    // multiplier stay as they were.
    bool ok = true;
    auto readAll = [&](const auto& table) {
        for (const auto& m : table)
            if (ok && j.contains(m.key)) {
                using V = std::remove_reference_t<decltype(out.*(m.field))>;
                ok = FieldCodec<V>::Read(out.*(m.field), j[m.key], ctx);
            }
    };
    (readAll(tables), ...);
    if (ok) v = out;
    return ok;
}

template <class B, class... Tables>
Json WriteMembers(const B& v, const Tables&... tables) {
    Json out = Json::object();
    auto writeAll = [&](const auto& table) {
        for (const auto& m : table) {
            using V = std::remove_cv_t<std::remove_reference_t<decltype(v.*(m.field))>>;
            out[m.key] = FieldCodec<V>::Write(v.*(m.field));
        }
    };
    (writeAll(tables), ...);
    return out;
}

// Alpha is scaled too, with no clamping: a multiplier of 0.5 takes an alpha of 1 to 0.5.
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

bool FieldCodec<ColorBlock>::Read(ColorBlock& v, const Json& j, ReadContext& ctx) {
    return ReadMembers(v, j, ctx, kBlockColors, kBlockNumbers);
}
Json FieldCodec<ColorBlock>::Write(const ColorBlock& v) { return WriteMembers(v, kBlockColors, kBlockNumbers); }
bool FieldCodec<SpriteState>::Read(SpriteState& v, const Json& j, ReadContext& ctx) {
    return ReadMembers(v, j, ctx, kSprites);
}
Json FieldCodec<SpriteState>::Write(const SpriteState& v) { return WriteMembers(v, kSprites); }

void Button::Press() {
    if (!IsInteractable()) {
        LogInfo("Button '" + (gameObject() ? gameObject()->name() : std::string("?")) +
                "' is not interactable");
        return;
    }
    onClick.Invoke();
}

// The checks run in order of priority: a selected button under the pointer reads Selected, not
// Highlighted, and a held one reads Pressed even when selected.
Button::SelectionState Button::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (auto* ui = UiSystem::Find())
        if (EventSystem* es = ui->currentEventSystem(); es && es->currentSelectedGameObject() == gameObject())
            return SelectionState::Selected;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    Refresh(false);
}

void Button::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a button made non-interactable during a press does
    // not stay pressed.
    pressed_ = false;
    Refresh(false);
}
void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    Refresh(false);
}
void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    Refresh(false);
}

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() { Refresh(true); }

void Button::Update() { Refresh(false); }

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    // Makes the next Refresh apply its state even if it equals the one shown before.
    shown_ = false;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == Transition::ColorTint) g->CrossFadeColor(Color::White(), 0, true, true);
    if (auto* image = dynamic_cast<Image*>(g); image && transition == Transition::SpriteSwap)
        image->SetOverrideSprite(nullptr);
}

void Button::Refresh(bool instant) {
    SelectionState s = currentSelectionState();
    if (shown_ && s == shownState_) return;
    ShowState(s, instant);
}

void Button::ShowState(SelectionState s, bool instant) {
    // Returning before the state is recorded lets a later Refresh try again once the object is
    // active.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    shown_ = true;
    shownState_ = s;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        // Indexed by the state's value, so the order must match SelectionState: Pressed, at 2,
        // picks pressedColor.
        const Color* tints[] = {&colors.normalColor, &colors.highlightedColor, &colors.pressedColor,
                                &colors.selectedColor, &colors.disabledColor};
        g->CrossFadeColor(Scaled(*tints[static_cast<int>(s)], colors.colorMultiplier),
                          instant ? 0 : colors.fadeDuration, true, true);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // Same order; the null first slot is Normal, which removes the override so the image shows
        // its own sprite.
        const std::shared_ptr<Asset>* sprites[] = {nullptr, &spriteState.highlightedSprite,
                                                   &spriteState.pressedSprite, &spriteState.selectedSprite,
                                                   &spriteState.disabledSprite};
        const auto* pick = sprites[static_cast<int>(s)];
        image->SetOverrideSprite(pick ? *pick : nullptr);
    }
}

}  // namespace engine
