/*
 * Makes the UI components known to the type registry, so that their data and some of their calls
 * can be reached by name. RegisterUiTypes is the way in and runs RegisterAll, which opens one
 * builder per component type and chains entries onto it. A Field entry binds a public data member
 * directly, a Property entry goes through a getter and setter pair, and a Method entry names a
 * callable member function. Image, RawImage and Text first pass their builders through
 * GraphicFields for the entries they share.
 */
#include "engine/asset/Registry.h"
#include "engine/camera/Camera.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// Adds the entries shared by the drawable types to a builder the caller already holds. Since it
// runs before the caller's own chain, the shared entries come first. T must offer color,
// tintColor, CrossFadeColor, SetVerticesDirty and a public raycastTarget; a type lacking one of
// them fails to compile here.
template <class T>
void GraphicFields(TypeBuilder<T>& b) {
    // The word "template" is required because the type of b depends on T; without it the compiler
    // would read the following "<" as a comparison.
    b.template Property<Color>(
         "color", [](const T& g) { return g.color(); }, [](T& g, Color c) { g.SetColor(c); })
        .template Field<bool>("raycastTarget", &T::raycastTarget)
        // The transition tint over the colour; setting it sets it at once.
        .template Property<Color>(
            "tintColor", [](const T& g) { return g.tintColor(); },
            [](T& g, Color c) { g.CrossFadeColor(c, 0, true, true); })
        .Method("SetVerticesDirty", &T::SetVerticesDirty);
}

// The quoted string is the name the registry is given, and it may differ from the C++ member, so
// renaming a member need not change the string. Order within a chain can matter, as it does for
// Slider: if the target's range were still 0 to 1, a copied value of 5 would be clamped to 1
// before the copied maximum of 10 arrived.
void RegisterAll() {
    // scaleFactor sits behind accessors in Canvas and so needs a property; the other entries are
    // public members.
    RegisterComponent<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("sortingLayerName", &Canvas::sortingLayerName)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
        .Property<float>(
            "scaleFactor", [](const Canvas& c) { return c.scaleFactor(); },
            [](Canvas& c, float f) { c.SetScaleFactor(f); });

    // The scaleFactor here is a plain member of CanvasScaler, separate from the Canvas property of
    // the same name.
    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);

    RegisterComponent<GraphicRaycaster>("GraphicRaycaster")
        .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);

    RegisterComponent<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
        .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject);

    // The builder is kept in a variable because entries are added in two steps, first by
    // GraphicFields and then by the chain below.
    auto image = RegisterComponent<Image>("Image");
    GraphicFields(image);
    // fillAmount can be written in two ways, as a property and through the SetFillAmount method,
    // and both end in the same setter. The sprite setters take their shared pointer by value and
    // move it on, which saves a reference count change.
    image
        .Property<std::shared_ptr<Asset>>(
            "sprite", [](const Image& i) { return i.sprite(); },
            [](Image& i, std::shared_ptr<Asset> s) { i.SetSprite(std::move(s)); })
        .Property<Image::Type>(
            "type", [](const Image& i) { return i.type(); }, [](Image& i, Image::Type t) { i.SetType(t); })
        .Property<Image::FillMethod>(
            "fillMethod", [](const Image& i) { return i.fillMethod(); },
            [](Image& i, Image::FillMethod m) { i.SetFillMethod(m); })
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, float f) { i.SetFillAmount(f); })
        .Property<int>(
            "fillOrigin", [](const Image& i) { return i.fillOrigin(); },
            [](Image& i, int o) { i.SetFillOrigin(o); })
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<std::shared_ptr<Asset>>(
            "overrideSprite", [](const Image& i) { return i.overrideSprite(); },
            [](Image& i, std::shared_ptr<Asset> s) { i.SetOverrideSprite(std::move(s)); })
        .Method("SetNativeSize", &Image::SetNativeSize)
        .Method("SetFillAmount", &Image::SetFillAmount);

    auto raw = RegisterComponent<RawImage>("RawImage");
    GraphicFields(raw);
    // The rectangle is exposed as a Vector4, so the two lambdas of uvRect must stay exact inverses
    // of each other.
    raw.Property<std::shared_ptr<Asset>>(
           "texture", [](const RawImage& r) { return r.texture(); },
           [](RawImage& r, std::shared_ptr<Asset> t) { r.SetTexture(std::move(t)); })
        .Property<Vector4>(
            "uvRect",
            [](const RawImage& r) {
                Rect u = r.uvRect();
                // z and w carry the width and height, not the far corner: the right half of a
                // texture is (0.5, 0, 0.5, 1).
                return Vector4{u.x, u.y, u.width, u.height};
            },
            [](RawImage& r, Vector4 v) {
                r.SetUvRect({v.x, v.y, v.z, v.w});
            });

    auto text = RegisterComponent<Text>("Text");
    GraphicFields(text);
    // One getter and one setter serve both "richText" and "supportRichText" below, so the two
    // names cannot drift apart. They are two names for one setting, and writing either changes
    // what the other reads.
    auto richGet = [](const Text& t) { return t.supportRichText(); };
    auto richSet = [](Text& t, bool on) { t.SetSupportRichText(on); };
    // fontStyle, font and resizeTextForBestFit are bound as data members, while the other entries
    // go through the setters of Text. Turning one of those setters into a plain field would bypass
    // whatever work the setter does.
    text.Property<std::string>(
            "text", [](const Text& t) { return t.text(); },
            [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .Property<int>(
            "fontSize", [](const Text& t) { return t.fontSize(); }, [](Text& t, int s) { t.SetFontSize(s); })
        .Property<TextAnchor>(
            "alignment", [](const Text& t) { return t.alignment(); },
            [](Text& t, TextAnchor a) { t.SetAlignment(a); })
        .Property<bool>("richText", richGet, richSet)
        .Property<bool>("supportRichText", richGet, richSet)
        .Property<float>(
            "lineSpacing", [](const Text& t) { return t.lineSpacing(); },
            [](Text& t, float s) { t.SetLineSpacing(s); })
        .Property<HorizontalWrapMode>(
            "horizontalOverflow", [](const Text& t) { return t.horizontalOverflow(); },
            [](Text& t, HorizontalWrapMode m) { t.SetHorizontalOverflow(m); })
        .Property<VerticalWrapMode>(
            "verticalOverflow", [](const Text& t) { return t.verticalOverflow(); },
            [](Text& t, VerticalWrapMode m) { t.SetVerticalOverflow(m); })
        .Field("fontStyle", &Text::fontStyle)
        .Field("font", &Text::font)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit);

    // Press is the one entry here that acts; the rest are data members bound directly.
    RegisterComponent<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("transition", &Button::transition)
        .Field("colors", &Button::colors)
        .Field("spriteState", &Button::spriteState)
        .Method("Press", &Button::Press);

    // Range before value, so a copy clamps the value against the copied range.
    RegisterComponent<Slider>("Slider")
        .Property<float>(
            "minValue", [](const Slider& s) { return s.minValue(); },
            [](Slider& s, float v) { s.SetMinValue(v); })
        .Property<float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); },
            [](Slider& s, float v) { s.SetMaxValue(v); })
        .Property<bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, bool on) { s.SetWholeNumbers(on); })
        .Property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("interactable", &Slider::interactable)
        .Method("SetValue", &Slider::SetValue);

    // normalizedPosition comes after content and viewport, so entries applied in this order have
    // both references in place before the position is set. Its getter is handed a const object,
    // but normalizedPosition() is not a const member, hence the cast.
    RegisterComponent<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Property<Vector2>(
            "velocity", [](const ScrollRect& s) { return s.velocity(); },
            [](ScrollRect& s, Vector2 v) { s.SetVelocity(v); })
        .Property<Vector2>(
            // Reading it brings the bounds up to date; nothing else changes.
            "normalizedPosition",
            [](const ScrollRect& s) { return const_cast<ScrollRect&>(s).normalizedPosition(); },
            [](ScrollRect& s, Vector2 p) { s.SetNormalizedPosition(p); })
        .Method("StopMovement", &ScrollRect::StopMovement);

    // The registered name SetLayoutVertical leads to SetLayout, which places the children on both
    // axes at once, not just down. padding is a RectOffset, whose codec reads either named sides
    // or an array of four.
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("padding", &VerticalLayoutGroup::padding)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight)
        .Method("SetLayoutVertical", &VerticalLayoutGroup::SetLayout);

    // Uses the same registered method name as VerticalLayoutGroup, so a caller working by name can
    // treat both components alike.
    RegisterComponent<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit)
        .Method("SetLayoutVertical", &ContentSizeFitter::SetLayout);

    // No entries are chained, so only the type itself becomes known by its name.
    RegisterComponent<RectMask2D>("RectMask2D");
    RegisterComponent<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

    RegisterComponent<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}

}  // namespace

// The only function here visible outside this source file. Nothing above registers itself at
// start-up, so this has to run before anything looks these components up by name.
void RegisterUiTypes() { RegisterAll(); }

}  // namespace engine
